lh_add_gtest(test_url_list
  handoff/url_list_test.cpp
  LIBS lh_handoff)
