# The capture pipeline, the hand-off and their platform services.
add_library(lh_recording_services STATIC handoff/recording_services.cpp)
lh_test_compile_settings(lh_recording_services)
target_precompile_headers(lh_recording_services REUSE_FROM lh_test_pch)
target_link_libraries(lh_recording_services PUBLIC lh_handoff)
lh_add_gtest(test_hand_off
  handoff/hand_off_test.cpp
  LIBS lh_recording_services lh_test_support lh_handoff GTest::gmock)
lh_add_gtest(test_run_capture
  handoff/run_capture_test.cpp
  LIBS lh_recording_services lh_handoff GTest::gmock)

# GetRight's stand-in: records how it was started.
add_executable(lh_getright_standin handoff/fixtures/getright_standin.cpp)
lh_test_fixture(lh_getright_standin)
lh_add_gtest(test_getright
  handoff/getright_test.cpp
  LIBS lh_handoff GTest::gmock)
add_dependencies(test_getright lh_getright_standin)
target_compile_definitions(test_getright PRIVATE
  LH_GETRIGHT_STANDIN="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_getright_standin>")

# Real COM under Wine: a stand-in server for every manager's classes.
if(WIN32)
  add_library(lh_test_components SHARED
    handoff/fixtures/component_server.cpp
    handoff/fixtures/component_log.cpp)
  target_link_libraries(lh_test_components PRIVATE ole32 oleaut32 uuid advapi32)
  lh_test_fixture(lh_test_components)
  # Exported under their plain names in the 32-bit build too.
  target_link_options(lh_test_components PRIVATE -Wl,--kill-at)
  set_target_properties(lh_test_components PROPERTIES PREFIX "")
  lh_add_gtest(test_com_capture
    handoff/com_capture_test.cpp
    LIBS lh_test_support lh_handoff GTest::gmock)
  add_dependencies(test_com_capture lh_test_components)
  target_compile_definitions(test_com_capture PRIVATE
    LH_COMPONENT_SERVER="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_test_components>")
  # The registration lives in the shared prefix: suites that change it take turns.
  set_tests_properties(test_com_capture PROPERTIES RESOURCE_LOCK lh_component_registry)

  # Internet Download Manager's link transmitter: an out-of-process stand-in.
  add_executable(lh_idm_standin WIN32 handoff/fixtures/idm_standin.cpp)
  target_include_directories(lh_idm_standin PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(lh_idm_standin PRIVATE ole32 oleaut32 uuid advapi32 shell32 user32)
  lh_test_fixture(lh_idm_standin)
  target_link_options(lh_idm_standin PRIVATE -municode)

  # The message box, read and closed from a second thread.
  lh_add_gtest(test_message_box
    handoff/message_box_test.cpp
    LIBS lh_platform GTest::gmock)
  # It is found by its title on the one desktop: tests that show windows take turns.
  set_tests_properties(test_message_box PROPERTIES RESOURCE_LOCK lh_desktop)
endif()

# The managers of today, with scripted answers.
lh_add_gtest(test_current_managers
  handoff/current_managers_test.cpp
  LIBS lh_handoff GTest::gmock)
