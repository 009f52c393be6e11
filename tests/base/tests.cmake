# The bottom layer: ASCII helpers, item lists, command-line text.
lh_add_gtest(test_base
  base/ascii_test.cpp
  base/ascii_run_test.cpp
  base/byte_scan_test.cpp
  base/copy_bytes_test.cpp
  base/string_items_test.cpp
  base/get_arg_test.cpp
  base/command_line_test.cpp
  base/argument_quoting_test.cpp
  LIBS lh_base GTest::gmock)
