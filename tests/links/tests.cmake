lh_add_gtest(test_links
  links/link_filter_test.cpp
  links/extract_links_test.cpp
  links/script_call_test.cpp
  links/link_text_test.cpp
  links/link_list_test.cpp
  LIBS lh_links)
