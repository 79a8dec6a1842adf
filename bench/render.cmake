# Recording the picture of the largest legal data.
orbinax_benchmark(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp
                  LIBS orbinax_render orbinax_windowcore benchmark::benchmark)
