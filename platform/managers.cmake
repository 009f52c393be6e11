# The download managers reached over HTTP, the clipboard and Internet
# Download Manager's typed component.
target_sources(lh_platform PRIVATE http_address.cpp)
if(WIN32)
  target_sources(lh_platform PRIVATE
    win32/clipboard_win32.cpp
    win32/http_client_win32.cpp
    win32/link_transmitter_win32.cpp
  )
  target_link_libraries(lh_platform PUBLIC winhttp ole32 oleaut32 user32 advapi32)
else()
  target_sources(lh_platform PRIVATE
    posix/clipboard_posix.cpp
    posix/http_client_posix.cpp
    posix/link_transmitter_posix.cpp
  )
endif()
