# orbinax-check: reads one data file with the program's reader and prints what it makes of it as
# JSON. Its logic is a library so that tests can call it directly.
file(GLOB orbinax_check_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/orbinax-check/*.cpp)
list(REMOVE_ITEM orbinax_check_sources ${CMAKE_CURRENT_SOURCE_DIR}/orbinax-check/main.cpp)
add_library(orbinax_check STATIC ${orbinax_check_sources})
orbinax_expose_headers(orbinax_check PUBLIC tools/orbinax-check)
target_link_libraries(orbinax_check PUBLIC orbinax_cmdline orbinax_reader orbinax_render orbinax_windowcore orbinax_gpi)

add_executable(orbinax-check orbinax-check/main.cpp)
target_link_libraries(orbinax-check PRIVATE orbinax_check)
