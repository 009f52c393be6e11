# The capture pipeline, the hand-off and their platform services.
lh_add_gtest(test_hand_off
  handoff/hand_off_test.cpp
  handoff/recording_services.cpp
  LIBS lh_handoff GTest::gmock)
lh_add_gtest(test_argument_quoting
  handoff/argument_quoting_test.cpp
  LIBS lh_platform GTest::gmock)
lh_add_gtest(test_run_capture
  handoff/run_capture_test.cpp
  handoff/recording_services.cpp
  LIBS lh_handoff GTest::gmock)
