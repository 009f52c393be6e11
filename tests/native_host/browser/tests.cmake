# The extension in headless Chromium and Firefox ESR with the native build
# of the host (Linux only; once, not again under the sanitizers).
if(NOT WIN32 AND NOT LH_SANITIZE)
  foreach(browser chromium firefox)
    add_test(NAME host_extension_in_${browser}
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_extension_test ${browser}
        $<TARGET_FILE:linkhaul-host> $<TARGET_FILE:lh_linkhaul_standin> ${PROJECT_SOURCE_DIR}/extension
        ${CMAKE_BINARY_DIR}/extension-test)
    set_tests_properties(host_extension_in_${browser} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE)
  endforeach()
endif()
