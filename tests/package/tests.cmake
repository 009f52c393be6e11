# The shipped Windows programs' resources, read back through the system.
if(WIN32)
  lh_add_gtest(test_package package/program_resources_test.cpp LIBS version)
  target_compile_definitions(test_package PRIVATE
    LH_LINKHAUL_EXE="Z:$<TARGET_FILE:linkhaul>"
    LH_REFSWEEP_EXE="Z:$<TARGET_FILE:refsweep>"
    LH_HOST_EXE="Z:$<TARGET_FILE:linkhaul-host>")
  add_dependencies(test_package linkhaul refsweep linkhaul-host)
endif()
