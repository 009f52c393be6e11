if(WIN32)
  # The HTTP client speaks only on Windows (elsewhere every request fails):
  # tested there against a real server.
  set(lh_platform_win32_tests platform/wide_text_test.cpp platform/http_client_test.cpp support/http_test_server.cpp)
endif()
lh_add_gtest(test_platform
  platform/text_files_test.cpp
  platform/large_memory_test.cpp
  platform/argument_string_test.cpp
  platform/text_compare_test.cpp
  platform/unicode_paths_test.cpp
  ${lh_platform_win32_tests}
  LIBS lh_platform)
if(WIN32)
  target_link_libraries(test_platform PRIVATE ws2_32)
endif()
# The argument string taken from a real command line.
add_test(NAME test_platform_argument_string
  COMMAND test_platform "--gtest_filter=ProcessArgumentString.*" "http://x/" "C:\\a b\\c.htm")
