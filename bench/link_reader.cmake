# The link reader alone on large generated pages, beside a memchr pass.
add_executable(link_reader_bench
  ${CMAKE_CURRENT_LIST_DIR}/link_reader_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extract_pages.cpp)
target_link_libraries(link_reader_bench PRIVATE lh_links lh_warnings)
