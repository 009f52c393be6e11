# cmake -DBUILD_DIR=<build folder> -DPREFIX=<scratch folder> -DPROGRAMS=<a;b> -P check_stripped.cmake
# Installs the build as it is shipped and checks that the installed programs
# carry no symbol table while the build folder's copies (for debugging) still do.
# Reads the COFF header's NumberOfSymbols: 4 bytes, 12 bytes after "PE\0\0".

function(symbol_count file out)
  file(READ "${file}" lfanew OFFSET 60 LIMIT 4 HEX)
  string(SUBSTRING "${lfanew}" 6 2 b3)
  string(SUBSTRING "${lfanew}" 4 2 b2)
  string(SUBSTRING "${lfanew}" 2 2 b1)
  string(SUBSTRING "${lfanew}" 0 2 b0)
  math(EXPR pe "0x${b3}${b2}${b1}${b0}")
  math(EXPR at "${pe} + 16")
  file(READ "${file}" count OFFSET ${at} LIMIT 4 HEX)
  set(${out} "${count}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME)
  symbol_count("${PREFIX}/${name}" shipped)
  symbol_count("${program}" built)
  if(NOT shipped STREQUAL "00000000")
    message(SEND_ERROR "${name} is shipped with symbols (count 0x${shipped}, little-endian)")
  endif()
  if(built STREQUAL "00000000")
    message(SEND_ERROR "${name} in the build folder lost its symbols")
  endif()
endforeach()
