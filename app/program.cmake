# The program: its window's logic (portable, unit-tested natively) and, on
# Windows, linkhaul.exe with its window, keyboard watcher and resources.
add_library(lh_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ignore_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/installed_managers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_trace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manager_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_form.cpp
)
target_include_directories(lh_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lh_app PUBLIC lh_links lh_sort lh_url lh_handoff PRIVATE lh_warnings)

if(WIN32)
  add_executable(linkhaul WIN32
    ${CMAKE_CURRENT_LIST_DIR}/win32/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/dpi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/form_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/link_list_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/startup_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/startup_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linkhaul.rc
  )
  target_include_directories(linkhaul PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(linkhaul PRIVATE lh_app lh_handoff lh_settings lh_platform comctl32 user32 gdi32 lh_warnings
    lh_wide_calls)
  # Manifest and version resource; the icon comes with linkhaul.rc.
  lh_program_resources(linkhaul
    DESCRIPTION "Linkhaul: hands the links of a web page to a download manager")
  install(TARGETS linkhaul RUNTIME DESTINATION .)
  # The default settings: the program never creates its settings file.
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/linkhaul.ini DESTINATION .)
endif()
