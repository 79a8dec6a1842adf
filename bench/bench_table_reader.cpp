// Reading the table bench/make_big_table.sh writes (10 million rows of 3 columns, about 280 MB),
// whose path is in ORBINAX_BIG_TABLE. Goals: reading at 500 MB/s or more on two cores with a peak
// memory of at most 300 MB (run alone under /usr/bin/time -v to see it); the M4 points of a window
// in well under a frame; the rows a logger appends read in a few milliseconds.
#include "plot/table/MinMaxPyramid.h"
#include "plot/table/TableReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

std::string bigTablePath() {
    const char* path = std::getenv("ORBINAX_BIG_TABLE");
    return path ? path : "";
}

std::int64_t fileSize(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

bool haveBigTable(benchmark::State& run) {
    if (fileSize(bigTablePath()) > 0) return true;
    run.SkipWithError("set ORBINAX_BIG_TABLE to a file written by bench/make_big_table.sh");
    return false;
}

void readBigTable(benchmark::State& run) {
    if (!haveBigTable(run)) return;
    for (auto _ : run) {
        const TableReadResult result = readTableFile(bigTablePath(), {});
        if (!result.refusal.empty()) run.SkipWithError(result.refusal.c_str());
        benchmark::DoNotOptimize(result.table.rows);
    }
    run.SetBytesProcessed(run.iterations() * fileSize(bigTablePath()));
}
BENCHMARK(readBigTable)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

const Table& bigTable() {
    static const Table table = readTableFile(bigTablePath(), {}).table;
    return table;
}

void buildPyramid(benchmark::State& run) {
    if (!haveBigTable(run)) return;
    const Table& table = bigTable();
    for (auto _ : run) {
        const MinMaxPyramid pyramid(table.columns[0].values, table.columns[1].values);
        benchmark::DoNotOptimize(&pyramid);
    }
}
BENCHMARK(buildPyramid)->Unit(benchmark::kMillisecond);

void decimateWindow(benchmark::State& run) {
    if (!haveBigTable(run)) return;
    const Table& table = bigTable();
    const MinMaxPyramid pyramid(table.columns[0].values, table.columns[1].values);
    const double first = table.columns[0].values.front();
    const double last = table.columns[0].values.back();
    for (auto _ : run)
        benchmark::DoNotOptimize(pyramid.decimate(PixelColumns{first, last, static_cast<int>(run.range(0))}));
}
BENCHMARK(decimateWindow)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

// A copy of the big table that gains 100 rows per read, as a logger's file does.
void readGrowth(benchmark::State& run) {
    if (!haveBigTable(run)) return;
    const std::string path = "/tmp/orbinax-bench-growing.csv";
    {
        std::ifstream in(bigTablePath(), std::ios::binary);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << in.rdbuf();
    }
    Table table = readTableFile(path, {}).table;
    for (TableColumn& column : table.columns)
        column.values = {}; // as in a plot's table, whose values are in its stores
    std::string rows;
    for (int i = 0; i < 100; ++i)
        rows += "20000." + std::to_string(100 + i) + ",1.5,2.5\n";
    std::string refusal;
    for (auto _ : run) {
        run.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::app) << rows;
        run.ResumeTiming();
        Table grown;
        if (readTableFileGrowth(path, table, grown, refusal) != GrowthRead::Read)
            run.SkipWithError("not read on");
        table = std::move(grown);
    }
    std::remove(path.c_str());
}
BENCHMARK(readGrowth)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
