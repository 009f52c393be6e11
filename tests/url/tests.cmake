lh_add_gtest(test_url
  url/url_test.cpp
  url/url_data_test.cpp
  url/case_table.cpp
  LIBS lh_url lh_encoding)
