# Warning flags for the project's own targets (not for GoogleTest's sources).
add_library(lh_warnings INTERFACE)
target_compile_options(lh_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(LH_WERROR)
  target_compile_options(lh_warnings INTERFACE -Werror)
endif()
if(WIN32)
  target_compile_definitions(lh_warnings INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()
# The programs' own targets: text is UTF-8 inside and UTF-16 at the system's
# boundary, so a Win32 name without its A or W ending means the W call.
add_library(lh_wide_calls INTERFACE)
if(WIN32)
  target_compile_definitions(lh_wide_calls INTERFACE UNICODE _UNICODE)
endif()
