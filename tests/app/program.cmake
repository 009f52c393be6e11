# The start-up logic, natively and under Wine.
lh_add_gtest(test_app_startup
  app/startup_test.cpp
  app/run_controller_test.cpp
  app/form_events_test.cpp
  LIBS lh_app)

# The real linkhaul.exe under Wine, driven through its windows; with the
# stand-in download-manager components when they are built.
if(WIN32)
  set(lh_app_program_sources app/program_test.cpp app/program_driver.cpp)
  if(TARGET lh_test_components)
    list(APPEND lh_app_program_sources app/handoff_program_test.cpp)
  endif()
  lh_add_gtest(test_app_program ${lh_app_program_sources}
    LIBS lh_app user32 gdi32 advapi32)
  add_dependencies(test_app_program linkhaul)
  target_compile_definitions(test_app_program PRIVATE
    LH_LINKHAUL_EXE="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:linkhaul>"
    LH_SCREENSHOT_PATH="${LH_HOST_PATH_PREFIX}${CMAKE_BINARY_DIR}/linkhaul-options-window.bmp")
  if(TARGET lh_test_components)
    add_dependencies(test_app_program lh_test_components)
    target_compile_definitions(test_app_program PRIVATE
      LH_COMPONENT_SERVER="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_test_components>")
    # Both register and unregister the stand-ins in the shared Wine prefix.
    set_tests_properties(test_app_program PROPERTIES RESOURCE_LOCK lh_component_registry)
    if(TEST test_com_capture)
      set_tests_properties(test_com_capture PROPERTIES RESOURCE_LOCK lh_component_registry)
    endif()
  endif()
endif()
