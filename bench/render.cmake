# Recording the picture of the largest legal data.
find_package(benchmark REQUIRED)
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp)
target_link_libraries(bench_render PRIVATE orbinax_render orbinax_windowcore benchmark::benchmark)
