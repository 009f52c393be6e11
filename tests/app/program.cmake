# The start-up logic, natively and under Wine.
lh_add_gtest(test_app_startup
  app/startup_test.cpp
  app/run_controller_test.cpp
  app/form_events_test.cpp
  LIBS lh_app)

# The real linkhaul.exe under Wine, driven through its windows.
if(WIN32)
  lh_add_gtest(test_app_program
    app/program_test.cpp
    app/program_driver.cpp
    LIBS lh_app user32 gdi32 advapi32)
  add_dependencies(test_app_program linkhaul)
  target_compile_definitions(test_app_program PRIVATE
    LH_LINKHAUL_EXE="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:linkhaul>"
    LH_SCREENSHOT_PATH="${LH_HOST_PATH_PREFIX}${CMAKE_BINARY_DIR}/linkhaul-options-window.bmp")
endif()
