# The plot window repainting the picture of the largest legal data.
find_package(benchmark REQUIRED)
add_executable(bench_window_paint ${CMAKE_CURRENT_LIST_DIR}/bench_window_paint.cpp)
target_link_libraries(bench_window_paint PRIVATE orbinax_window orbinax_windowcore orbinax_render benchmark::benchmark)
