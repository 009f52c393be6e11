# Text files, the process's argument string and the text comparison.
target_sources(lh_platform PRIVATE text_files.cpp)
if(WIN32)
  target_sources(lh_platform PRIVATE win32/command_line_win32.cpp win32/text_compare_win32.cpp)
else()
  target_sources(lh_platform PRIVATE posix/command_line_posix.cpp posix/text_compare_posix.cpp)
endif()
