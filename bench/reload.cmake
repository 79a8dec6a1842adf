# How fast a change of the data file on disk reaches the window with Reload on Change on.
orbinax_benchmark(bench_reload_latency SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reload_latency.cpp
                  LIBS orbinax_window orbinax_reader Qt6::Widgets)
