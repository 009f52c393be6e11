# GetArg: picking arguments out of the argument string (portable).
add_library(lh_args STATIC ${CMAKE_CURRENT_LIST_DIR}/get_arg.cpp)
target_include_directories(lh_args PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lh_args PRIVATE lh_warnings)
