# One frame of zooming and of panning in the plot window, on the largest legal data.
orbinax_benchmark(bench_zoom_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_zoom_frame.cpp
                  LIBS orbinax_window orbinax_windowcore orbinax_render benchmark::benchmark)
