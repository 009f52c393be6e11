# Hostile input: pages, settings files, URLs for GetRight, the list file and
# Refsweep's arguments, natively and under Wine.
lh_add_gtest(test_reliability
  reliability/hostile_pages_test.cpp
  reliability/hostile_settings_test.cpp
  reliability/hostile_handoff_test.cpp
  reliability/hostile_refsweep_test.cpp
  reliability/replacing_write_test.cpp
  support/heap_peak.cpp
  LIBS lh_test_support lh_handoff lh_settings lh_sort GTest::gmock)
add_dependencies(test_reliability lh_getright_standin refsweep)
target_compile_definitions(test_reliability PRIVATE
  LH_GETRIGHT_STANDIN="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_getright_standin>"
  LH_REFSWEEP_PROGRAM="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:refsweep>")

# The gibibyte page's test checks what was read; its time limit only ends a
# reading that hangs (a scan that went back over its text would run for hours).
if(CMAKE_CROSSCOMPILING)
  set_tests_properties(test_reliability PROPERTIES TIMEOUT 1200)
else()
  set(lh_reliability_limits ${CMAKE_CURRENT_BINARY_DIR}/reliability_limits.cmake)
  file(WRITE ${lh_reliability_limits}
    "set_tests_properties(HostilePages.AGibibyteThatNeverClosesItsAnchorIsReadOnceInSmallMemory PROPERTIES TIMEOUT 600)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${lh_reliability_limits})
endif()
