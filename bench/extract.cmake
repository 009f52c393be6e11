# Link extraction from large generated pages, with grep as the floor.
add_executable(extract_bench
  ${CMAKE_CURRENT_LIST_DIR}/extract_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extract_pages.cpp)
target_link_libraries(extract_bench PRIVATE lh_links lh_warnings)
