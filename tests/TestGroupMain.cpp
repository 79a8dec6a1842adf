// The main of a program that holds the tests of one label: it runs the test its first argument
// names, handing it the remaining arguments as the test's own program would get them. The table of
// tests is written by the build, one ORBINAX_TEST(name) line per test.
#include <cstdio>
#include <cstring>

#define ORBINAX_TEST(name) int orbinaxTest_##name(int argc, char** argv);
#include "TestTable.h"
#undef ORBINAX_TEST

namespace {

struct Test {
    const char* name;                  // as ctest knows the test
    int (*run)(int argc, char** argv); // the test's own main
};

constexpr Test kTests[] = {
#define ORBINAX_TEST(name) {#name, orbinaxTest_##name},
#include "TestTable.h"
#undef ORBINAX_TEST
};

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2)
        for (const Test& test : kTests)
            if (std::strcmp(argv[1], test.name) == 0) return test.run(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: %s TEST [TEST-OPTION...]\nThe tests:\n", argv[0]);
    for (const Test& test : kTests)
        std::fprintf(stderr, "  %s\n", test.name);
    return 2;
}
