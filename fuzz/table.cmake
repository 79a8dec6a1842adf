# libFuzzer target for the table reader, its summaries and curves, and the picture of a table
# (ORBINAX_FUZZ=ON, clang). The table library is built with coverage and the sanitizers as well,
# but without tracing its comparisons: its byte loops run over megabytes in the check on two
# threads, and traced they would take most of the run. The reader, the drawing layer and the
# renderer are instrumented by reader.cmake and picture.cmake.
target_compile_options(orbinax_table PRIVATE -fsanitize=fuzzer-no-link -fno-sanitize-coverage=trace-cmp
                                             ${orbinax_fuzz_sanitizers})

add_executable(fuzz_table ${CMAKE_CURRENT_LIST_DIR}/fuzz_table.cpp ${CMAKE_CURRENT_LIST_DIR}/TableChecks.cpp
                          ${CMAKE_CURRENT_LIST_DIR}/SvgCheck.cpp)
target_compile_options(fuzz_table PRIVATE -fsanitize=fuzzer ${orbinax_fuzz_sanitizers})
target_link_options(fuzz_table PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_table PRIVATE orbinax_table orbinax_reader orbinax_windowcore orbinax_render orbinax_gpi)
