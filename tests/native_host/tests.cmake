# linkhaul-host: its core in memory, then the built program as a browser
# runs it (natively, and under Wine for the Windows builds), then the
# extension in Chromium (natively).
lh_add_gtest(test_native_host
  native_host/json_test.cpp
  native_host/message_frame_test.cpp
  native_host/page_request_test.cpp
  native_host/linkhaul_command_test.cpp
  native_host/host_session_test.cpp
  native_host/host_manifest_test.cpp
  LIBS lh_native_host GTest::gmock)
target_compile_definitions(test_native_host PRIVATE
  LH_EXTENSION_MANIFEST="${LH_HOST_PATH_PREFIX}${PROJECT_SOURCE_DIR}/extension/manifest.json")

# linkhaul.exe's stand-in: records how the host started it.
add_executable(lh_linkhaul_standin native_host/fixtures/linkhaul_standin.cpp)
lh_test_fixture(lh_linkhaul_standin)
if(WIN32)
  target_link_libraries(lh_linkhaul_standin PRIVATE shell32)
endif()

lh_add_gtest(test_host_program
  native_host/host_program_test.cpp
  LIBS lh_test_support lh_native_host GTest::gmock)
add_dependencies(test_host_program linkhaul-host lh_linkhaul_standin)
target_compile_definitions(test_host_program PRIVATE
  LH_HOST_PROGRAM="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:linkhaul-host>"
  LH_LINKHAUL_STANDIN="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:lh_linkhaul_standin>")
if(WIN32)
  # --install writes the registry of the shared prefix.
  set_tests_properties(test_host_program PROPERTIES RESOURCE_LOCK lh_host_registration)
  # The host reads and writes through its own byte streams: see no_locale.cmake.
  add_test(NAME host_without_locale
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DPROGRAM=$<TARGET_FILE:linkhaul-host>
            -P ${CMAKE_CURRENT_LIST_DIR}/no_locale.cmake)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/browser/tests.cmake)
