# Reading the largest legal data file, and autoscaling what it gives.
orbinax_benchmark(bench_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader.cpp
                  LIBS orbinax_reader orbinax_render benchmark::benchmark)
