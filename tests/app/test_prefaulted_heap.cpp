// The batch run's heap: after the prefault, the blocks the run takes start on a huge page, so
// that its first writes need no fault each. The prefault runs first thing in main, as in the
// program, where the heap is still nearly untouched.
#include "app/launch/PrefaultedHeap.h"

#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// GCC names AddressSanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define ORBINAX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBINAX_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::size_t kPlotStateSize = std::size_t{1} << 20;

void* g_firstBlock = nullptr; // the first large block taken after the prefault

} // namespace

class TestPrefaultedHeap : public QObject {
    Q_OBJECT
  private slots:
    void nextBlocksStartOnAHugePage();
};

void TestPrefaultedHeap::nextBlocksStartOnAHugePage() {
#if defined(ORBINAX_ADDRESS_SANITIZER)
    QSKIP("the sanitizer's allocator places blocks its own way");
#endif
    QVERIFY(g_firstBlock);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(g_firstBlock) % kHugePage, std::uintptr_t{0});
    // The heap goes on working as before: the block can be written whole and given back.
    std::memset(g_firstBlock, 1, kPlotStateSize);
    std::free(g_firstBlock);
}

int main(int argc, char** argv) {
    prefaultHeap(kHugePage);
    g_firstBlock = std::malloc(kPlotStateSize);
    TestPrefaultedHeap test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_prefaulted_heap.moc"
