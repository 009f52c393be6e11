# The start-up logic, natively and under Wine.
lh_add_gtest(test_app_startup
  app/startup_test.cpp
  app/run_controller_test.cpp
  app/form_events_test.cpp
  app/link_choice_test.cpp
  LIBS lh_app)
lh_add_gtest(test_app_link_picker
  app/link_picker_test.cpp
  LIBS lh_app)

# The real linkhaul.exe under Wine, driven through its windows; with the
# stand-in download-manager components when they are built.
if(WIN32)
  set(lh_app_program_sources app/program_test.cpp app/program_driver.cpp support/manager_protocols.cpp)
  if(TARGET lh_test_components)
    list(APPEND lh_app_program_sources app/handoff_program_test.cpp app/page_program_test.cpp url/case_table.cpp
      app/link_choice_program_test.cpp)
  endif()
  lh_add_gtest(test_app_program ${lh_app_program_sources}
    LIBS lh_app user32 gdi32 advapi32 comctl32)
  add_dependencies(test_app_program linkhaul)
  target_compile_definitions(test_app_program PRIVATE
    LH_LINKHAUL_EXE="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:linkhaul>"
    LH_SCREENSHOT_PATH="${LH_HOST_PATH_PREFIX}${CMAKE_BINARY_DIR}/linkhaul-options-window.bmp")
  # Injected keys go to whichever window has the focus, and a message box
  # looked for by its title could be another test's: tests that show windows
  # take turns on the desktop. The stand-in components are registered and
  # unregistered in the shared prefix by two suites: they take turns too.
  set_tests_properties(test_app_program PROPERTIES RESOURCE_LOCK "lh_desktop;lh_component_registry")
  if(TEST test_message_box)
    set_tests_properties(test_message_box PROPERTIES RESOURCE_LOCK lh_desktop)
  endif()
  if(TARGET lh_test_components)
    add_dependencies(test_app_program lh_test_components)
    target_compile_definitions(test_app_program PRIVATE
      LH_COMPONENT_SERVER="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_test_components>")
    if(TEST test_com_capture)
      set_tests_properties(test_com_capture PROPERTIES RESOURCE_LOCK lh_component_registry)
    endif()
  endif()
endif()
