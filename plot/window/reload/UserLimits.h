// The limits and grid steps the user typed into Modify Plot Values, by axis. They are kept on a
// reload for as long as they are in force; an automatic scale (a new axis kind) replaces them and
// so ends that.
#pragma once

#include "plot/window/reload/PlotReload.h"

#include <array>
#include <optional>

struct PlotState;

// The values of the dialog's "Autoscale Override" fields.
struct ScaleLimits {
    std::array<double, 3> x{};  // xmin, xmax, xgrid
    std::array<double, 3> y1{}; // ymin, ymax, ygrid
    std::array<double, 3> y2{}; // ymin1, ymax1, ygrid1; ymax1 only of a right axis of its own
    bool exact = false;         // a table's limits, shown and read back in double precision
    friend bool operator==(const ScaleLimits&, const ScaleLimits&) = default;

    static ScaleLimits of(const PlotState& state);
};

class UserLimits {
  public:
    // The dialog has closed. An axis whose values now differ from the ones the dialog showed ("%g",
    // six digits, read back) was set by the user; OK on unedited fields sets nothing.
    void dialogClosed(const ScaleLimits& before, const ScaleLimits& after);

    // The axes whose values the user set and that still hold them in `current`.
    KeptLimits kept(const PlotState& current) const;

  private:
    std::optional<std::array<double, 3>> m_x;
    std::optional<std::array<double, 3>> m_y1;
    std::optional<std::array<double, 3>> m_y2;
};
