// A batch run writes some 2 MB of fresh memory: the plot state, the recording, the SVG pieces.
// Taken page by page, each first write is a fault into the kernel, and on a virtual machine even
// the first write to a page that is already present can cost more than the run's own work. So
// the heap is grown once onto a huge page, made present in one call, and the large blocks are
// taken from that heap instead of mappings of their own.
#pragma once

#include <cstddef>

// Makes at least `bytes` of heap present, from a huge-page boundary on. Where the kernel gives no
// huge pages, they are small ones; where it cannot make pages present (before Linux 5.14), the
// pages come as they are first written, as they would have.
void prefaultHeap(std::size_t bytes);
