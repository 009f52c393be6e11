# The link reader: the HTML tokenizer, the tree construction rules for links
# and character references.
lh_add_gtest(test_html
  html/link_reader_test.cpp
  html/html_tokenizer_test.cpp
  html/named_refs_test.cpp
  html/bounded_text_test.cpp
  html/tag_names_test.cpp
  html/open_elements_test.cpp
  html/link_reader_memory_test.cpp
  html/read_links.cpp
  support/heap_peak.cpp
  LIBS lh_html)
