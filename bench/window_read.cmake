# How long the window goes without handling an event while it reads a large table.
orbinax_benchmark(bench_window_read SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_window_read.cpp
                  LIBS orbinax_window orbinax_reader Qt6::Widgets)
