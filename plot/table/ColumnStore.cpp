#include "plot/table/ColumnStore.h"

#include "plot/table/TableRows.h"

#include <algorithm>

ColumnStore::ColumnStore(std::vector<double> values) : m_values(std::move(values)), m_data(m_values.data()) {}

std::shared_ptr<ColumnStore> appendedStore(const std::shared_ptr<ColumnStore>& store, std::size_t at,
                                           std::span<const double> values) {
    {
        const std::lock_guard lock(store->m_mutex);
        std::vector<double>& kept = store->m_values;
        if (kept.size() == at && kept.capacity() - at >= values.size()) {
            kept.insert(kept.end(), values.begin(), values.end());
            return store;
        }
    }
    // Rows from `at` on are another plot's (a last line read again once finished), or the room is
    // used up: the rows before `at` are copied, which no plot changes.
    const std::size_t rows = at + values.size();
    std::vector<double> copy;
    copy.reserve(withRoom(rows));
    copy.assign(store->data(), store->data() + at);
    copy.insert(copy.end(), values.begin(), values.end());
    return std::make_shared<ColumnStore>(std::move(copy));
}
