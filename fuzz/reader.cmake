# libFuzzer target for the data-file reader (ORBINAX_FUZZ=ON, clang). The reader and the number
# scanner and text decoding it calls are built with coverage and the sanitizers as well.
foreach(library orbinax_reader orbinax_text)
  target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link ${orbinax_fuzz_sanitizers})
endforeach()

add_executable(fuzz_reader ${CMAKE_CURRENT_LIST_DIR}/fuzz_reader.cpp)
target_compile_options(fuzz_reader PRIVATE -fsanitize=fuzzer ${orbinax_fuzz_sanitizers})
target_link_options(fuzz_reader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_reader PRIVATE orbinax_reader)
