# Components of the download managers, process start and the message box.
if(WIN32)
  target_sources(lh_platform PRIVATE
    win32/com_values.cpp
    win32/components_win32.cpp
    win32/message_box_win32.cpp
    win32/method_call.cpp
    win32/process_start_win32.cpp
    win32/status_text.cpp
  )
  target_link_libraries(lh_platform PUBLIC ole32 oleaut32 uuid user32)
else()
  target_sources(lh_platform PRIVATE
    posix/components_posix.cpp
    posix/message_box_posix.cpp
    posix/process_start_posix.cpp
  )
endif()
