# The bottom layer: ASCII helpers, item lists, command-line text.
lh_add_gtest(test_text
  text/ascii_test.cpp
  text/string_items_test.cpp
  text/get_arg_test.cpp
  text/command_line_test.cpp
  text/argument_quoting_test.cpp
  LIBS lh_text GTest::gmock)
