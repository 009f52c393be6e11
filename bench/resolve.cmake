# Resolving a page's links, with the copy of base and link as the floor.
add_executable(resolve_bench
  ${CMAKE_CURRENT_LIST_DIR}/resolve_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extract_pages.cpp)
target_link_libraries(resolve_bench PRIVATE lh_links lh_warnings)
