# Refsweep: the rewrite and the directory search in-process, then the built
# program end to end.
lh_add_gtest(test_refsweep
  refsweep/rewriter_test.cpp
  refsweep/directory_search_test.cpp
  refsweep/page_encoding_test.cpp
  LIBS lh_refsweep)

if(WIN32)
  set(lh_refsweep_run_program support/run_program_win32.cpp)
else()
  set(lh_refsweep_run_program support/run_program_posix.cpp)
endif()
lh_add_gtest(test_refsweep_program
  refsweep/refsweep_program_test.cpp
  ${lh_refsweep_run_program}
  LIBS)
target_compile_definitions(test_refsweep_program PRIVATE
  LH_REFSWEEP_PROGRAM="${LH_HOST_PATH_PREFIX}$<TARGET_FILE:refsweep>")
add_dependencies(test_refsweep_program refsweep)
