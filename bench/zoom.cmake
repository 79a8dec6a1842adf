# One frame of zooming and of panning in the plot window, on the largest legal classic data and on
# a table of ten million points.
orbinax_benchmark(bench_zoom_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_zoom_frame.cpp
                  LIBS orbinax_window orbinax_windowcore orbinax_render benchmark::benchmark)
