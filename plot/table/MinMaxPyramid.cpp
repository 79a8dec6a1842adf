/*
 * Builds the levels of blocks once, in the constructor, and afterwards only reads them. Every
 * query goes down from the single top block: findFirst skips blocks whose summary rules out a
 * match, and extreme compares whole blocks before looking at points. decimate uses findFirst to
 * find where each pixel column and each unbroken run ends, and emitRun adds the run's points to
 * the result. The search for columns relies on X never decreasing, so xNondecreasing must hold
 * before decimate is called.
 */
#include "plot/table/MinMaxPyramid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kLeafPoints = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Shares its value with the gap mark, the largest size_t, which no index of a series reaches.
constexpr std::size_t kNone = MinMaxPyramid::kGap;

} // namespace

int PixelColumns::columnOf(double x) const {
    const double column = std::floor((x - xFrom) / (xTo - xFrom) * count);
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    // With X from 0 to 10 in 5 columns, 4 falls in column 2, -3 in -1 and 12 in 5. `x` must not be
    // NaN, which clamp would let through.
    return static_cast<int>(std::clamp(column, -1.0, static_cast<double>(count)));
}

MinMaxPyramid::MinMaxPyramid(std::span<const double> x, std::span<const double> y) : m_x(x), m_y(y) {
    build(0);
}

MinMaxPyramid::MinMaxPyramid(const MinMaxPyramid& before, std::size_t unchanged, std::span<const double> x,
                             std::span<const double> y)
    : m_x(x), m_y(y), m_levels(before.m_levels) {
    // Rounds down to the leaf holding the first changed point: with 200 points unchanged, leaf 3
    // is built again from point 192. A last leaf that was only partly filled is thus redone when
    // points are added to it.
    build(std::min(unchanged, before.m_y.size()) / kLeafPoints);
}

// Builds the blocks from leaf `firstLeaf` on, and those above them; the blocks before stay.
void MinMaxPyramid::build(std::size_t firstLeaf) {
    const std::size_t leaves = (m_y.size() + kLeafPoints - 1) / kLeafPoints;
    if (m_levels.empty()) m_levels.emplace_back();
    std::vector<Block>& level = m_levels[0];
    level.resize(leaves);
    for (std::size_t b = firstLeaf; b < leaves; ++b) {
        // Starts from the values any point replaces, so a block without points keeps its minimum
        // above its maximum; that is how such blocks are recognised later.
        Block block{kInfinity, -kInfinity, kInfinity, -kInfinity, false, true};
        const std::size_t end = std::min(m_y.size(), (b + 1) * kLeafPoints);
        for (std::size_t i = b * kLeafPoints; i < end; ++i) {
            if (!isPoint(i)) {
                block.gap = true;
                continue;
            }
            // xMax still holds the largest X of the earlier points here, so this test must come
            // before it is updated.
            if (xAt(i) < block.xMax) block.sorted = false;
            block.xMin = std::min(block.xMin, xAt(i));
            block.xMax = std::max(block.xMax, xAt(i));
            block.yMin = std::min(block.yMin, m_y[i]);
            block.yMax = std::max(block.yMax, m_y[i]);
        }
        level[b] = block;
    }
    std::size_t first = firstLeaf;
    std::size_t depth = 0;
    for (; m_levels[depth].size() > 1; ++depth) {
        // Added before the two references below are taken, because growing m_levels may move its
        // elements.
        if (depth + 1 == m_levels.size()) m_levels.emplace_back();
        const std::vector<Block>& below = m_levels[depth];
        std::vector<Block>& above = m_levels[depth + 1];
        above.resize((below.size() + 1) / 2);
        // The parent of the first changed block is the first to change above. On a level newly
        // added at the top this has come down to 0, so that level is built whole.
        first /= 2;
        for (std::size_t b = first; b < above.size(); ++b) {
            const Block& left = below[2 * b];
            const bool paired = 2 * b + 1 < below.size();
            // The last block of an odd level stands in for its missing partner, which leaves
            // minima and maxima as they are. The order test is skipped for it, since its own xMax
            // may well exceed its xMin.
            const Block& right = paired ? below[2 * b + 1] : left;
            // A block without points has X from +inf to -inf, so it never breaks the order.
            const bool sorted = left.sorted && right.sorted && (!paired || left.xMax <= right.xMin);
            above[b] = Block{std::min(left.xMin, right.xMin), std::max(left.xMax, right.xMax),
                             std::min(left.yMin, right.yMin), std::max(left.yMax, right.yMax),
                             left.gap || right.gap,           sorted};
        }
    }
    // Drops levels left over from a larger summary, so the last level has one block, or none for
    // an empty series.
    m_levels.resize(depth + 1);
}

std::optional<MinMaxPyramid::Extremes> MinMaxPyramid::extremes() const {
    if (m_levels.back().empty()) return std::nullopt;
    const Block& all = m_levels.back().front();
    // Fails only when no point has both values, as yMin then stays at +inf and yMax at -inf.
    if (!(all.yMin <= all.yMax)) return std::nullopt;
    return Extremes{all.xMin, all.xMax, all.yMin, all.yMax};
}

bool MinMaxPyramid::xNondecreasing() const {
    return m_levels.back().empty() || m_levels.back().front().sorted;
}

// Only NaN makes a gap; an infinite value still counts as a point.
bool MinMaxPyramid::isPoint(std::size_t i) const {
    return !std::isnan(xAt(i)) && !std::isnan(m_y[i]);
}

template <typename BlockTest, typename PointTest>
std::size_t MinMaxPyramid::search(std::size_t level, std::size_t block, std::size_t from, std::size_t to,
                                  BlockTest& blockTest, PointTest& pointTest) const {
    // Block b of a level covers `span` points from b * span: on level 2, block 1 covers points 256
    // to 511.
    const std::size_t span = kLeafPoints << level;
    const std::size_t start = block * span;
    const std::size_t end = std::min(start + span, m_y.size());
    // `blockTest` must pass for any block that holds a match. It may also pass for one that does
    // not, or whose match lies outside the range; the search then goes on to the right.
    if (end <= from || start >= to || !blockTest(m_levels[level][block])) return kNone;
    if (level == 0) {
        for (std::size_t i = std::max(start, from); i < std::min(end, to); ++i)
            if (pointTest(i)) return i;
        return kNone;
    }
    const std::size_t left = search(level - 1, 2 * block, from, to, blockTest, pointTest);
    // The left half goes first, so the lowest index wins. The last block of a level may have no
    // right half.
    if (left != kNone || 2 * block + 1 >= m_levels[level - 1].size()) return left;
    return search(level - 1, 2 * block + 1, from, to, blockTest, pointTest);
}

// The first index in [from, to) whose point passes `pointTest`, looking only into blocks that pass
// `blockTest`; kNone when there is none.
template <typename BlockTest, typename PointTest>
std::size_t MinMaxPyramid::findFirst(std::size_t from, std::size_t to, BlockTest blockTest,
                                     PointTest pointTest) const {
    if (from >= to || m_levels.empty() || m_levels[0].empty()) return kNone;
    return search(m_levels.size() - 1, 0, from, to, blockTest, pointTest);
}

// The index of the lowest (or highest) Y in [from, to), every point of which has both values: the
// whole blocks inside the range are compared by their summary, then the winner is walked down.
std::size_t MinMaxPyramid::extreme(std::size_t from, std::size_t to, bool lowest) const {
    // Strict, so among equal values the first one met is kept. `from` must be below `to`, as its
    // value is the starting point.
    const auto better = [lowest](double a, double b) { return lowest ? a < b : a > b; };
    const auto blockValue = [lowest](const Block& b) { return lowest ? b.yMin : b.yMax; };
    std::size_t best = from;
    double bestValue = m_y[from];
    std::size_t bestLevel = 0;
    std::size_t bestBlock = kNone;
    // Partial blocks at either end are scanned point by point; whole blocks are taken from the
    // highest level that fits the range.
    std::size_t i = from;
    while (i < to) {
        std::size_t level = 0;
        // For the range 60 to 300, points 60 to 63 are read singly, then come leaf 1 (64 to 127),
        // the level 1 block of 128 to 255, and points 256 to 299 singly.
        if (i % kLeafPoints != 0 || i + kLeafPoints > to) {
            if (better(m_y[i], bestValue)) best = i, bestValue = m_y[i], bestBlock = kNone;
            ++i;
            continue;
        }
        while (level + 1 < m_levels.size() && i % (kLeafPoints << (level + 1)) == 0 &&
               i + (kLeafPoints << (level + 1)) <= to)
            ++level;
        const std::size_t block = i / (kLeafPoints << level);
        if (better(blockValue(m_levels[level][block]), bestValue))
            bestValue = blockValue(m_levels[level][block]), bestLevel = level, bestBlock = block;
        i += kLeafPoints << level;
    }
    if (bestBlock == kNone) return best;
    // Summaries are copies of actual values, so exact comparison finds the half holding the
    // winner, the left one on a tie.
    for (std::size_t level = bestLevel; level > 0; --level) {
        const std::size_t left = 2 * bestBlock;
        bestBlock = blockValue(m_levels[level - 1][left]) == bestValue ? left : left + 1;
    }
    // Needs no upper bound, because this leaf is known to hold the value.
    for (std::size_t p = bestBlock * kLeafPoints;; ++p)
        if (m_y[p] == bestValue) return p;
}

// The range must be non-empty and without gaps. The four indices are sorted and repeats dropped: a
// run of 10 to 19 with its lowest at 10 and highest at 14 puts out 10, 14 and 19.
void MinMaxPyramid::emitRun(std::size_t from, std::size_t to, std::vector<std::size_t>& out) const {
    std::size_t points[] = {from, extreme(from, to, true), extreme(from, to, false), to - 1};
    std::sort(std::begin(points), std::end(points));
    for (std::size_t p : points)
        if (out.empty() || out.back() == kGap || out.back() < p) out.push_back(p);
}

std::vector<std::size_t> MinMaxPyramid::decimate(const PixelColumns& columns) const {
    std::vector<std::size_t> out;
    // Written as a negation so that a NaN bound is turned away too.
    if (columns.count <= 0 || !(columns.xTo > columns.xFrom) || !std::isfinite(columns.xTo - columns.xFrom) ||
        m_y.empty())
        return out;
    const std::size_t n = m_y.size();
    const auto hasPoint = [](const Block& b) { return b.yMin <= b.yMax; };
    const auto hasGap = [](const Block& b) { return b.gap; };
    const auto isPoint = [this](std::size_t i) { return this->isPoint(i); };
    const auto isGap = [this](std::size_t i) { return !this->isPoint(i); };
    // The first point in `column` or a later one. As X never decreases, this is where the column
    // begins, and it is found without reading the points before it.
    const auto firstFrom = [&](std::size_t from, int column) {
        return findFirst(
            from, n, [&](const Block& b) { return hasPoint(b) && columns.columnOf(b.xMax) >= column; },
            [&](std::size_t i) { return isPoint(i) && columns.columnOf(xAt(i)) >= column; });
    };
    std::size_t last = kNone; // the last index put out
    const auto emit = [&](std::size_t from, std::size_t to) {
        // A break is marked only if a point without a value lies between the two runs, so
        // neighbouring columns of one run stay joined.
        if (last != kNone && findFirst(last + 1, from, hasGap, isGap) != kNone) out.push_back(kGap);
        emitRun(from, to, out);
        last = to - 1;
    };

    std::size_t at = firstFrom(0, 0);
    if (at == kNone) at = n;
    // The neighbour just before the range gives the line its way in from the left edge; if it
    // lacks a value, no line enters there.
    if (at > 0 && isPoint(at - 1)) emit(at - 1, at);
    while (at < n) {
        const std::size_t start = findFirst(at, n, hasPoint, isPoint);
        if (start == kNone) break;
        // Taken from the point found, so columns without points are passed over at no cost.
        const int column = columns.columnOf(xAt(start));
        if (column >= columns.count) {
            emit(start, start + 1);
            break;
        }
        std::size_t columnEnd = firstFrom(start, column + 1);
        if (columnEnd == kNone) columnEnd = n;
        // Splits the column at its gaps: with points 10 to 29 and 20 missing, the runs are 10 to
        // 19 and 21 to 29, with a gap mark between them.
        for (std::size_t run = start; run < columnEnd;) {
            run = findFirst(run, columnEnd, hasPoint, isPoint);
            if (run == kNone) break;
            std::size_t runEnd = findFirst(run, columnEnd, hasGap, isGap);
            if (runEnd == kNone) runEnd = columnEnd;
            emit(run, runEnd);
            run = runEnd;
        }
        at = columnEnd;
    }
    return out;
}
