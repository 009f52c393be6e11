# Refsweep against sed on a large generated page: speed, peak memory, and a
# check of the output against the literal rewrite rules.
add_executable(refsweep_bench ${CMAKE_CURRENT_LIST_DIR}/refsweep_bench.cpp)
target_include_directories(refsweep_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(refsweep_bench PRIVATE LH_REFSWEEP_PROGRAM="$<TARGET_FILE:refsweep>")
target_link_libraries(refsweep_bench PRIVATE lh_warnings)
add_dependencies(refsweep_bench refsweep)
