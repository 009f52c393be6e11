# The capture pipeline and the hand-off to the download managers.
target_sources(lh_handoff PRIVATE
  aria2_rpc.cpp
  capture_objects.cpp
  click_and_load.cpp
  current_managers.cpp
  capture_services.cpp
  hand_off.cpp
  hand_off_link.cpp
  hand_off_list.cpp
  json_text.cpp
  managers.cpp
  run_capture.cpp
)
target_link_libraries(lh_handoff PUBLIC lh_sort lh_settings)
