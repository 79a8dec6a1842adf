#include "plot/render/polar_series.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr PagePoint kBreak{std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::quiet_NaN()};
constexpr std::size_t kNoPoint = std::numeric_limits<std::size_t>::max();

// A point by its row, where it lies seen from the centre: its direction (radians, a negative
// radius turned half a turn) and its distance (page units).
struct Polar {
    std::size_t row;
    double direction;
    double distance;
};

// Collects, per run of consecutive points in one sector, its first, nearest, farthest and last
// point, in row order: the rows to draw, kNoPoint where the line breaks.
class SectorRuns {
  public:
    SectorRuns(double sectorAngle, std::vector<std::size_t>& out) : m_sectorAngle(sectorAngle), m_out(out) {}

    void point(const Polar& p) {
        const double sector = std::floor(p.direction / m_sectorAngle);
        if (m_open && sector == m_sector) {
            m_last = p;
            if (p.distance < m_near.distance) m_near = p;
            if (p.distance > m_far.distance) m_far = p;
            return;
        }
        if (m_open) flush();
        m_sector = sector;
        m_first = m_near = m_far = m_last = p;
        m_open = true;
    }

    void gap() {
        if (m_open) flush();
        m_open = false;
        m_broken = true;
    }

  private:
    void flush() {
        std::size_t rows[] = {m_first.row, m_near.row, m_far.row, m_last.row};
        std::ranges::sort(rows);
        if (m_broken && !m_out.empty()) m_out.push_back(kNoPoint);
        m_broken = false;
        for (const std::size_t row : rows)
            if (m_out.empty() || m_out.back() != row) m_out.push_back(row);
    }

    double m_sectorAngle;
    std::vector<std::size_t>& m_out;
    double m_sector = 0;
    Polar m_first{}, m_near{}, m_far{}, m_last{};
    bool m_open = false;   // a run is being collected
    bool m_broken = false; // a gap since the last row put out
};

class PolarTableSeries final : public SeriesSource {
  public:
    PolarTableSeries(std::shared_ptr<const TablePlot> plot, const TableSet& set,
                     const PolarPlacement& placement)
        : m_plot(std::move(plot)), m_x(m_plot->x()), m_y(m_plot->y(set)), m_placement(placement) {}

    std::vector<PagePoint> line(double left, double right, int columns) const override {
        if (columns <= 0 || !(right > left) || !std::isfinite(right - left)) return {};
        // A sector's arc at the farthest point is one column wide; with every point on the centre
        // any sector will do.
        const double farthest = farthestDistance();
        const double sectorAngle = farthest > 0 ? (right - left) / columns / farthest : 1;
        std::vector<std::size_t> rows;
        SectorRuns runs(sectorAngle, rows);
        for (std::size_t i = 0; i < m_y.size(); ++i) {
            const double x = xAt(i);
            const double radius = m_placement.radius(m_y[i]);
            if (std::isnan(x) || !std::isfinite(radius)) {
                runs.gap();
                continue;
            }
            const double theta = m_placement.theta(x);
            if (!std::isfinite(theta)) {
                runs.gap();
                continue;
            }
            runs.point({i, radius < 0 ? theta + kPi : theta, std::fabs(radius)});
        }
        runs.gap();
        std::vector<PagePoint> out;
        out.reserve(rows.size());
        for (const std::size_t row : rows)
            out.push_back(row == kNoPoint ? kBreak : pageAt(row));
        return out;
    }

    std::vector<PagePoint> markers(double left, double right, std::size_t limit) const override {
        return markersBetween(0, m_y.size(), left, right, limit, [this](std::size_t i) { return pageAt(i); });
    }

  private:
    double xAt(std::size_t i) const { return m_x.empty() ? static_cast<double>(i) : m_x[i]; }

    PagePoint pageAt(std::size_t i) const {
        const PagePoint p = m_placement.place(xAt(i), m_y[i]);
        return std::isfinite(p.x) && std::isfinite(p.y) ? p : kBreak;
    }

    // The largest distance from the centre of a point that has both values, page units.
    double farthestDistance() const {
        double farthest = 0;
        for (std::size_t i = 0; i < m_y.size(); ++i) {
            const double distance = std::fabs(m_placement.radius(m_y[i]));
            if (!std::isnan(xAt(i)) && std::isfinite(distance)) farthest = std::max(farthest, distance);
        }
        return farthest;
    }

    std::shared_ptr<const TablePlot> m_plot;
    std::span<const double> m_x; // empty when X is the row number
    std::span<const double> m_y;
    PolarPlacement m_placement;
};

} // namespace

std::shared_ptr<const SeriesSource> polarTableSeries(std::shared_ptr<const TablePlot> plot, std::size_t set,
                                                     const PolarPlacement& placement) {
    if (!plot || set >= plot->sets.size()) return nullptr;
    const TableSet& s = plot->sets[set];
    return std::make_shared<PolarTableSeries>(std::move(plot), s, placement);
}
