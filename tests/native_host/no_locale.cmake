# Fails when PROGRAM holds the C++ library's locale machinery (number,
# money and time formats), which any of its stream classes brings along:
# linkhaul-host links the library statically, and those streams made up
# most of its size. Run as: cmake -DNM=<nm> -DPROGRAM=<program> -P no_locale.cmake
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} cannot read the symbols of ${PROGRAM}")
endif()
string(REGEX MATCH "[^\n]*std::locale::[^\n]*" found "${symbols}")
if(found)
  message(FATAL_ERROR "${PROGRAM} holds the C++ locale machinery, for instance:\n${found}\n"
                      "Something in it uses the C++ streams (<iostream>, <sstream>, <fstream>).")
endif()
