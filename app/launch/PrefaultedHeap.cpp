#include "app/launch/PrefaultedHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;    // x86-64, and arm64 with 4 KB pages
constexpr std::uintptr_t kChunkHeader = 2 * sizeof(std::size_t); // what malloc keeps before a block
constexpr std::uintptr_t kMinimumGap = std::uintptr_t{64} << 10;

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit) {
    return (value + unit - 1) & ~(unit - 1);
}

// The block over the gap below the huge pages, in use for the whole run (volatile: a block that is
// never read could otherwise be optimised away).
void* volatile g_gapBelowHugePages = nullptr;

} // namespace

void prefaultHeap(std::size_t bytes) {
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 64 * kMegabyte);  // blocks of up to 64 MB from the heap
    mallopt(M_TRIM_THRESHOLD, 128 * kMegabyte); // and the heap is kept when they are freed
    mallopt(M_TOP_PAD, kMegabyte / 2);

    // The heap's free top runs from `top` to the break. A block over the gap up to a huge-page
    // boundary stays taken and is never written, so the blocks taken next start on the boundary,
    // and malloc's own headers stay below it: a huge page is only given to a range nothing has
    // touched yet. The gap is at least 64 KB, more than any free block malloc might take it from
    // instead of the top. Where the blocks fall is a matter of speed, never of correctness.
    const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0)) - mallinfo2().keepcost;
    const std::uintptr_t boundary = roundUp(top + kMinimumGap, kHugePage);
    g_gapBelowHugePages = std::malloc(boundary - top - 2 * kChunkHeader);

    // The heap grows over whole huge pages from the boundary, and they are made present in one
    // call: huge where the kernel offers them, small otherwise.
    const std::size_t length = roundUp(bytes, kHugePage);
    void* volatile block = std::malloc(length); // volatile: the pair must not be optimised away
    std::free(block);
    ::madvise(reinterpret_cast<void*>(boundary), length, MADV_HUGEPAGE);
    ::madvise(reinterpret_cast<void*>(boundary), length, MADV_POPULATE_WRITE);
}
