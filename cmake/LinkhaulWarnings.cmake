# Warning flags for the project's own targets (not for GoogleTest's sources).
add_library(lh_warnings INTERFACE)
target_compile_options(lh_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(LH_WERROR)
  target_compile_options(lh_warnings INTERFACE -Werror)
endif()
if(WIN32)
  # The portable core is 8-bit text throughout; Win32 calls use the A forms.
  target_compile_definitions(lh_warnings INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()
