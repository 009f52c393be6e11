target_sources(lh_handoff PRIVATE url_list.cpp)
