# Refsweep: the rewrite and the directory search in-process, then the built
# program end to end.
lh_add_gtest(test_refsweep
  refsweep/rewriter_test.cpp
  refsweep/directory_search_test.cpp
  LIBS lh_refsweep)
