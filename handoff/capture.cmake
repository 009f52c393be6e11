# The capture pipeline and the hand-off to the download managers.
target_sources(lh_handoff PRIVATE
  capture_objects.cpp
  capture_services.cpp
  hand_off.cpp
  hand_off_link.cpp
  hand_off_list.cpp
  managers.cpp
  run_capture.cpp
)
target_link_libraries(lh_handoff PUBLIC lh_sort lh_settings)
