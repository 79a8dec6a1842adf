// The values of one table column, shared by the plots of a file that grows at its end: a plot sees
// the first rows, as many as it had when it was made, and a later plot appends past them in place,
// where no earlier plot looks. The values never move while the store lives.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class ColumnStore {
  public:
    // Takes the values of a column; the room its capacity leaves is where rows are appended later.
    explicit ColumnStore(std::vector<double> values);

    ColumnStore(const ColumnStore&) = delete;
    ColumnStore& operator=(const ColumnStore&) = delete;

    const double* data() const { return m_data; }

  private:
    friend std::shared_ptr<ColumnStore> appendedStore(const std::shared_ptr<ColumnStore>& store,
                                                      std::size_t at, std::span<const double> values);
    std::mutex m_mutex;           // guards the size of m_values, the rows some plot has claimed
    std::vector<double> m_values; // never reallocated
    const double* m_data;
};

// A store holding the first `at` values of `store` followed by `values`: `store` itself when no plot
// has claimed rows from `at` on and its room suffices, else a copy with room to grow again. Throws
// std::bad_alloc when the copy's memory cannot be had.
std::shared_ptr<ColumnStore> appendedStore(const std::shared_ptr<ColumnStore>& store, std::size_t at,
                                           std::span<const double> values);
