lh_add_gtest(test_settings
  settings/settings_test.cpp
  LIBS lh_settings)
