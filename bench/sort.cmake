add_executable(bench_sort ${CMAKE_CURRENT_LIST_DIR}/sort_bench.cpp)
target_link_libraries(bench_sort PRIVATE lh_sort benchmark::benchmark lh_warnings)
