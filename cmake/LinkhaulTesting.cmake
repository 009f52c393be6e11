# GoogleTest: the system's prebuilt library natively; built from Debian's
# sources (libgtest-dev ships them in /usr/src/googletest) for Windows.
if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The framework's own sources are the slowest files of a Windows build and
  # need no more than -O1 (after the build type's flags, so it wins). Not
  # -O0: the unoptimised framework is five times the size, and linking each
  # test program against it took ten times as long.
  foreach(lh_gtest_target gtest gtest_main gmock gmock_main)
    target_compile_options(${lh_gtest_target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
  endforeach()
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

# What every test program is compiled with. The test code itself is built
# without optimisation (most of a test file's compile time went to
# optimising GoogleTest's expansions); the libraries under test keep the
# build type's optimisation.
function(lh_test_compile_settings target)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock lh_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE LH_TEST_DATA_DIR="${LH_HOST_PATH_PREFIX}${PROJECT_SOURCE_DIR}/tests/data")
  target_compile_options(${target} PRIVATE -O0)
  # Under the sanitizers the libraries under test carry both; the test code
  # keeps AddressSanitizer but not the undefined-behaviour checks, which took
  # a third of its compile time and would only check the tests themselves.
  if(LH_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# One precompiled header for all the test programs (they are compiled with
# the same flags, so they share it): the test framework and, on Windows,
# <windows.h>. Parsing these took a third of a test file's compile time.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lh_test_pch.cpp
     CONTENT "// Makes the test programs' shared precompiled header.\n")
add_library(lh_test_pch OBJECT ${CMAKE_BINARY_DIR}/lh_test_pch.cpp)
lh_test_compile_settings(lh_test_pch)
if(WIN32)
  set(lh_test_pch_system_headers <windows.h>)
endif()
target_precompile_headers(lh_test_pch PRIVATE
  ${lh_test_pch_system_headers} <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <algorithm> <filesystem> <fstream>)

# lh_test_fixture(<target>): a stand-in program or component that tests
# start: built without optimisation, as the test code is.
function(lh_test_fixture target)
  target_link_libraries(${target} PRIVATE lh_warnings)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# lh_test_program(<target>): what makes an executable a test program: the
# framework, the shared precompiled header, one compile for all its files.
function(lh_test_program target)
  lh_test_compile_settings(${target})
  target_precompile_headers(${target} REUSE_FROM lh_test_pch)
  # A test program's files are compiled as one: they share the framework's
  # templates, which each file would otherwise expand and compile again.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
endfunction()

# lh_add_gtest(<target> <sources...> LIBS <libs...>)
# One test program; natively each test case becomes a CTest test, under Wine
# the whole program is one CTest test (starting Wine once per case is slow).
function(lh_add_gtest target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  lh_test_program(${target})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    # Whatever happens under Wine, a suite ends.
    set_tests_properties(${target} PROPERTIES TIMEOUT 900)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
