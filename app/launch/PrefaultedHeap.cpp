#include "app/launch/PrefaultedHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void prefaultHeap(std::size_t bytes) {
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 64 * kMegabyte);  // blocks of up to 64 MB from the heap
    mallopt(M_TRIM_THRESHOLD, 128 * kMegabyte); // and the heap is kept when they are freed
    mallopt(M_TOP_PAD, kMegabyte / 2);

    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(::sbrk(0)) + page - 1) & ~(page - 1);
    void* volatile block = std::malloc(bytes); // volatile: the pair must not be optimised away
    std::free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}
