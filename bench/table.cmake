# Reading a large table, drawing it through its min/max pyramid, and reading on when it grows.
orbinax_benchmark(bench_table_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_table_reader.cpp
                  LIBS orbinax_table benchmark::benchmark)
