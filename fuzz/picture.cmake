# libFuzzer target for the whole headless pipeline: reader, the plot's preparation and scaling,
# renderer, recording and SVG writer (ORBINAX_FUZZ=ON, clang). The reader and window services are
# instrumented by reader.cmake.
foreach(library orbinax_render orbinax_gpi)
  target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link ${orbinax_fuzz_sanitizers})
endforeach()

add_executable(fuzz_picture ${CMAKE_CURRENT_LIST_DIR}/fuzz_picture.cpp ${CMAKE_CURRENT_LIST_DIR}/SvgCheck.cpp)
target_compile_options(fuzz_picture PRIVATE -fsanitize=fuzzer ${orbinax_fuzz_sanitizers})
target_link_options(fuzz_picture PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_picture PRIVATE orbinax_reader orbinax_windowcore orbinax_render orbinax_gpi)
