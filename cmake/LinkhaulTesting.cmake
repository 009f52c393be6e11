# GoogleTest: the system's prebuilt library natively; built from Debian's
# sources (libgtest-dev ships them in /usr/src/googletest) for Windows.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Wine maps the Linux root to drive Z:, so a Windows test program reaches the
# source tree's fixtures through that drive.
if(CMAKE_CROSSCOMPILING)
  set(LH_HOST_PATH_PREFIX "Z:")
else()
  set(LH_HOST_PATH_PREFIX "")
endif()

# lh_add_gtest(<target> <sources...> LIBS <libs...>)
# One test program; natively each test case becomes a CTest test, under Wine
# the whole program is one CTest test (starting Wine once per case is slow).
function(lh_add_gtest target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main lh_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE LH_TEST_DATA_DIR="${LH_HOST_PATH_PREFIX}${PROJECT_SOURCE_DIR}/tests/data")
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    # Whatever happens under Wine, a suite ends.
    set_tests_properties(${target} PROPERTIES TIMEOUT 900)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
