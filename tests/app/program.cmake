# The start-up logic, natively and under Wine.
lh_add_gtest(test_app_startup
  app/startup_test.cpp
  app/run_controller_test.cpp
  app/form_events_test.cpp
  LIBS lh_app)
