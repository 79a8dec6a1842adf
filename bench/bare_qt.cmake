# The floors the program's start is compared with: a Qt application that starts and quits, and a
# bare Qt window; and the watcher that times a start until the picture is on the screen.
add_executable(bench_bare_application ${CMAKE_CURRENT_LIST_DIR}/bare_application.cpp)
target_link_libraries(bench_bare_application PRIVATE Qt6::Widgets)
add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)
add_executable(bench_until_visible ${CMAKE_CURRENT_LIST_DIR}/until_visible.cpp)
target_link_libraries(bench_until_visible PRIVATE xcb)
