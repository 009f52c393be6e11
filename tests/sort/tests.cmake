lh_add_gtest(test_sort
  sort/sort_links_test.cpp
  LIBS lh_sort)
