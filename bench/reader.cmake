# Reading the largest legal data file, and autoscaling what it gives.
find_package(benchmark REQUIRED)
add_executable(bench_reader ${CMAKE_CURRENT_LIST_DIR}/bench_reader.cpp)
target_link_libraries(bench_reader PRIVATE orbinax_reader orbinax_render benchmark::benchmark)
