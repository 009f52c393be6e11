# The README's demo, end to end under Wine, on this build's programs.
if(WIN32)
  add_test(NAME demo COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_demo
    $<TARGET_FILE:linkhaul> $<TARGET_FILE:refsweep> $<TARGET_FILE:sample_manager> ${CMAKE_BINARY_DIR}/demo)
  set_tests_properties(demo PROPERTIES RESOURCE_LOCK lh_desktop TIMEOUT 900)
endif()
