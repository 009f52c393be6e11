# The shipped Windows programs' resources, read back through the system.
if(WIN32)
  lh_add_gtest(test_package package/program_resources_test.cpp LIBS version)
  target_compile_definitions(test_package PRIVATE
    LH_LINKHAUL_EXE="Z:$<TARGET_FILE:linkhaul>"
    LH_REFSWEEP_EXE="Z:$<TARGET_FILE:refsweep>"
    LH_HOST_EXE="Z:$<TARGET_FILE:linkhaul-host>")
  add_dependencies(test_package linkhaul refsweep linkhaul-host)
endif()

# The shipped programs are installed without their symbols; the build folder
# keeps them.
if(WIN32)
  add_test(NAME package_stripped
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/package-check
      "-DPROGRAMS=$<TARGET_FILE:linkhaul>;$<TARGET_FILE:refsweep>;$<TARGET_FILE:linkhaul-host>"
      -P ${CMAKE_CURRENT_LIST_DIR}/check_stripped.cmake)
endif()
