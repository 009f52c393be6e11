# The native messaging host's files, process and browser registration.
if(WIN32)
  target_sources(lh_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/win32/host_files_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/host_process_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/native_host_registration_win32.cpp)
  target_link_libraries(lh_platform PUBLIC advapi32)
else()
  target_sources(lh_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/posix/host_files_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix/host_process_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix/native_host_registration_posix.cpp)
endif()
