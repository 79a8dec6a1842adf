// The views the user went through, for Back and Forward. The first entry is always the autoscaled
// picture, which is no view of its own (none): Back from the first zoom returns to it, and Home
// drops everything else.
//
// A gesture that moves the view many times (a burst of wheel notches, a pan drag) is one step:
// begin() opens it, every update() shows the newest view in the same entry, and commit() closes
// it; an update() outside a gesture is a step of its own. A gesture that never updated adds nothing. A new
// step after going back drops the steps ahead.
#pragma once

#include "plot/view/View.h"

#include <cstddef>
#include <optional>
#include <vector>

class ViewHistory {
  public:
    // The view shown now; none for the autoscaled picture.
    const std::optional<View>& current() const { return m_steps[m_current]; }
    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_steps.size(); }

    // One whole step.
    void push(const View& view);

    // One step in many moves.
    void begin();
    void update(const View& view);
    void commit();
    bool isOpen() const { return m_open; }

    // Each closes an open step first; Back and Forward return whether there was a step to go to.
    bool back();
    bool forward();
    void home();

  private:
    std::vector<std::optional<View>> m_steps{std::nullopt}; // oldest first
    std::size_t m_current = 0;                              // index of the step shown
    bool m_open = false;                                    // a gesture is under way
    bool m_openHasStep = false;                             // ... and has its entry already
};
