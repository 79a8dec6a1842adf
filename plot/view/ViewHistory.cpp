/*
 * Keeps the views in a list with an index to the one shown; moving through it closes any open
 * gesture first, so a later update cannot overwrite the entry moved to.
 */
#include "plot/view/ViewHistory.h"

void ViewHistory::push(const View& view) {
    commit();
    begin();
    update(view);
    commit();
}

void ViewHistory::begin() {
    commit();
    m_open = true;
}

void ViewHistory::update(const View& view) {
    if (!m_open) {
        // push() opens a gesture before calling back, so this recursion ends.
        push(view);
        return;
    }
    if (!m_openHasStep) {
        // With index 1 of 0..3 shown, entries 2 and 3 go and the new view becomes 2.
        m_steps.resize(m_current + 1);
        m_steps.emplace_back(view);
        ++m_current;
        m_openHasStep = true;
        return;
    }
    m_steps[m_current] = view;
}

void ViewHistory::commit() {
    m_open = false;
    m_openHasStep = false;
}

bool ViewHistory::back() {
    commit();
    if (!canGoBack()) return false;
    --m_current;
    return true;
}

bool ViewHistory::forward() {
    commit();
    if (!canGoForward()) return false;
    ++m_current;
    return true;
}

void ViewHistory::home() {
    commit();
    m_steps.assign(1, std::nullopt);
    m_current = 0;
}
