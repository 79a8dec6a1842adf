# How fast rows appended to a large table reach the window when it is reloaded.
orbinax_benchmark(bench_table_growth SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_table_growth.cpp
                  LIBS orbinax_window orbinax_reader Qt6::Widgets)
