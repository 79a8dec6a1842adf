# How fast a change of the data file on disk reaches the window with Reload on Change on.
add_executable(bench_reload_latency ${CMAKE_CURRENT_LIST_DIR}/bench_reload_latency.cpp)
target_link_libraries(bench_reload_latency PRIVATE orbinax_window orbinax_reader Qt6::Widgets)
