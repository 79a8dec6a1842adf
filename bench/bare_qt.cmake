# The floors the program's start is compared with: a Qt application that starts and quits, and a
# bare Qt window; and the watcher that times a start until the picture is on the screen.
orbinax_benchmark(bench_bare_application SOURCES ${CMAKE_CURRENT_LIST_DIR}/bare_application.cpp
                  LIBS Qt6::Widgets)
orbinax_benchmark(bench_bare_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp
                  LIBS Qt6::Widgets)
orbinax_benchmark(bench_until_visible SOURCES ${CMAKE_CURRENT_LIST_DIR}/until_visible.cpp
                  LIBS xcb)
