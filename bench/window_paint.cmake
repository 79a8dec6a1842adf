# The plot window repainting the picture of the largest legal data.
orbinax_benchmark(bench_window_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_window_paint.cpp
                  LIBS orbinax_window orbinax_windowcore orbinax_render benchmark::benchmark)
