# Directory search by wildcard pattern (used by Refsweep only).
add_library(lh_dirsearch STATIC)
target_include_directories(lh_dirsearch PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lh_dirsearch PUBLIC lh_platform_base PRIVATE lh_warnings lh_wide_calls)
if(WIN32)
  target_sources(lh_dirsearch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/win32/directory_search_win32.cpp)
else()
  target_sources(lh_dirsearch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/posix/directory_search_posix.cpp)
endif()
