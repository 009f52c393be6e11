lh_add_gtest(test_links
  links/char_refs_test.cpp
  links/markup_test.cpp
  links/extract_links_test.cpp
  LIBS lh_links)
lh_add_gtest(test_url
  links/url_test.cpp
  links/url_data_test.cpp
  links/case_table.cpp
  LIBS lh_links)
