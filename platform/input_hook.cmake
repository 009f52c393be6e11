# The keyboard watcher (Windows only: the hook has no POSIX side).
if(WIN32)
  target_sources(lh_platform PRIVATE win32/input_hook_win32.cpp)
  target_link_libraries(lh_platform PUBLIC user32)
endif()
