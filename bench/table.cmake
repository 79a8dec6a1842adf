# Reading a large table, drawing it through its min/max pyramid, and reading on when it grows.
find_package(benchmark REQUIRED)
add_executable(bench_table_reader ${CMAKE_CURRENT_LIST_DIR}/bench_table_reader.cpp)
target_link_libraries(bench_table_reader PRIVATE orbinax_table benchmark::benchmark)
