lh_add_gtest(test_platform
  platform/text_files_test.cpp
  platform/argument_string_test.cpp
  platform/text_compare_test.cpp
  LIBS lh_platform)
# The argument string taken from a real command line.
add_test(NAME test_platform_argument_string
  COMMAND test_platform "--gtest_filter=ProcessArgumentString.*" "http://x/" "C:\\a b\\c.htm")
