# Playing the picture of the largest legal data into an image, and writing it as SVG.
orbinax_benchmark(bench_playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_playback.cpp
                  LIBS orbinax_qtplatform orbinax_render orbinax_windowcore benchmark::benchmark)
