# The README's demo, end to end under Wine (it builds the presets it needs,
# which scripts/test has built already).
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  add_test(NAME demo COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_demo)
  set_tests_properties(demo PROPERTIES RESOURCE_LOCK lh_desktop TIMEOUT 900)
endif()
