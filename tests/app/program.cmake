# The start-up logic, natively and under Wine.
lh_add_gtest(test_app_startup
  app/startup_test.cpp
  app/run_controller_test.cpp
  app/form_events_test.cpp
  app/installed_managers_test.cpp
  app/link_choice_test.cpp
  LIBS lh_app GTest::gmock)
lh_add_gtest(test_app_link_picker
  app/link_picker_test.cpp
  LIBS lh_app)

# The real linkhaul.exe under Wine, driven through its windows; with the
# stand-in download-manager components when they are built.
if(WIN32)
  # Starts linkhaul.exe and drives its windows: shared by the two programs below.
  add_library(lh_program_driver STATIC app/program_driver.cpp)
  lh_test_compile_settings(lh_program_driver)
  target_precompile_headers(lh_program_driver REUSE_FROM lh_test_pch)
  target_link_libraries(lh_program_driver PUBLIC lh_base user32)
  target_compile_definitions(lh_program_driver PRIVATE
    LH_LINKHAUL_EXE="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:linkhaul>")

  set(lh_app_program_sources app/program_test.cpp)
  if(TARGET lh_test_components)
    list(APPEND lh_app_program_sources app/handoff_program_test.cpp app/page_program_test.cpp
      app/link_choice_program_test.cpp)
  endif()
  lh_add_gtest(test_app_program ${lh_app_program_sources}
    LIBS lh_program_driver lh_test_support lh_app user32 gdi32 advapi32 comctl32 GTest::gmock)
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

# linkhaul.exe with the managers of today: a real aria2c started beside the
# suite by with-aria2 (skipped without it), HTTP stand-ins, the clipboard.
if(WIN32)
  add_executable(test_managers_program
    app/managers_program_test.cpp
    support/http_test_server.cpp)
  target_link_libraries(test_managers_program PRIVATE lh_program_driver lh_app lh_handoff GTest::gtest_main
    user32 gdi32 advapi32 ws2_32)
  lh_test_program(test_managers_program)
  add_dependencies(test_managers_program linkhaul lh_idm_standin)
  target_compile_definitions(test_managers_program PRIVATE
    LH_LINKHAUL_EXE="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:linkhaul>"
    LH_IDM_STANDIN="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_idm_standin>")
  add_test(NAME test_managers_program
    COMMAND ${PROJECT_SOURCE_DIR}/tests/app/with-aria2 ${PROJECT_SOURCE_DIR}/scripts/wine-run
            $<TARGET_FILE:test_managers_program>)
  # Message boxes and the clipboard are the desktop's; the window's check
  # sees the stand-in components that another suite registers.
  set_tests_properties(test_managers_program PROPERTIES TIMEOUT 900
    RESOURCE_LOCK "lh_desktop;lh_component_registry")
endif()
