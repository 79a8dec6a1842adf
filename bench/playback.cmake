# Playing the picture of the largest legal data into an image, and writing it as SVG.
find_package(benchmark REQUIRED)
add_executable(bench_playback ${CMAKE_CURRENT_LIST_DIR}/bench_playback.cpp)
target_link_libraries(bench_playback PRIVATE orbinax_qtplatform orbinax_render orbinax_windowcore benchmark::benchmark)
