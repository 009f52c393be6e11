# Refsweep: the rewrite and the directory search in-process, then the built
# program end to end.
lh_add_gtest(test_refsweep
  refsweep/rewriter_test.cpp
  refsweep/directory_search_test.cpp
  refsweep/page_encoding_test.cpp
  LIBS lh_refsweep)

lh_add_gtest(test_refsweep_program
  refsweep/refsweep_program_test.cpp
  LIBS lh_test_support)
target_compile_definitions(test_refsweep_program PRIVATE
  LH_REFSWEEP_PROGRAM="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:refsweep>")
add_dependencies(test_refsweep_program refsweep)
