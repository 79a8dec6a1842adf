# Drawing a ten-million-point table set from its summary: into a 1000 x 750 image, and as SVG.
orbinax_benchmark(bench_series SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_series.cpp
                  LIBS orbinax_qtplatform orbinax_table benchmark::benchmark)
