lh_add_gtest(test_url
  url/url_test.cpp
  url/url_data_test.cpp
  url/percent_encode_test.cpp
  url/plain_run_test.cpp
  url/url_input_test.cpp
  LIBS lh_test_support lh_url lh_encoding)
