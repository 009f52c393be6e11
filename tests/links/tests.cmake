lh_add_gtest(test_links
  links/link_filter_test.cpp
  links/extract_links_test.cpp
  LIBS lh_links)
lh_add_gtest(test_url
  links/url_test.cpp
  links/url_data_test.cpp
  links/case_table.cpp
  LIBS lh_links)

# The link reader: the HTML tokenizer, the tree rules for links, character
# references and script calls.
lh_add_gtest(test_link_reader
  links/link_reader_test.cpp
  links/html_tokenizer_test.cpp
  links/named_refs_test.cpp
  links/bounded_text_test.cpp
  links/tag_names_test.cpp
  links/script_call_test.cpp
  links/link_reader_memory_test.cpp
  links/read_links.cpp
  reliability/heap_peak.cpp
  LIBS lh_links)
