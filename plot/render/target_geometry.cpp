/*
 * Works out how many device pixels a page unit covers in X and in Y, and sizes character and
 * marker boxes by dividing device pixels by those scales. The boxes are 16.16 fixed point, and the
 * metric functions turn them back into page units.
 */
#include "plot/render/target_geometry.h"

#include "platform/gpi/PlotFont.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPageWidth = 500;
constexpr double kPageHeight = 375;
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kPlotFontCapitalHeight = 718; // thousandths of the em: the ascender of the capitals

FIXED fixedOf(double units) {
    // The cap of 30000 keeps the product at 1966080000, within a signed 32-bit value.
    return static_cast<FIXED>(std::lround(std::clamp(units, 0.0, 30000.0) * 65536));
}

SIZEF sizedBox(const TargetGeometry& target, double logicalPixels, const GRADIENTL& direction) {
    const double device = logicalPixels * target.devicePixelRatio;
    // At 2 by 1 pixels per unit and ratio 1, 9 pt is 12 pixels: a box 6 along and 12 across, or 12
    // and 6 when upright.
    const bool upright = direction.x == 0 && direction.y != 0; // the baseline runs up or down
    const double along = upright ? target.pixelsY : target.pixelsX;
    const double across = upright ? target.pixelsX : target.pixelsY;
    return {fixedOf(device / along), fixedOf(device / across)};
}

} // namespace

TargetGeometry targetGeometry(int width, int height, double ratio) {
    // Written as !(ratio > 0) so that NaN is rejected too.
    if (width <= 0 || height <= 0 || !(ratio > 0) || !std::isfinite(ratio)) return {};
    return {width * ratio / kPageWidth, height * ratio / kPageHeight, ratio};
}

TargetGeometry pictureFileGeometry(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const double x = width / kPageWidth, y = height / kPageHeight;
    return {x, y, std::min(x, y)};
}

SIZEF textBox(const TargetGeometry& target, double points, const GRADIENTL& direction) {
    return sizedBox(target, points * kPixelsPerPoint, direction);
}

SIZEF markerBox(const TargetGeometry& target, double pixels) {
    return sizedBox(target, pixels, GRADIENTL{1, 0});
}

double textAdvance(std::string_view text, const SIZEF& box) {
    return plotTextAdvance(text) * (box.cx / 65536.0) / 1000.0;
}

double capitalHeight(const SIZEF& box) {
    return kPlotFontCapitalHeight * (box.cy / 65536.0) / 1000.0;
}

double fontAscent(const SIZEF& box) {
    return kPlotFontAscender * (box.cy / 65536.0) / 1000.0;
}

double fontDescent(const SIZEF& box) {
    return kPlotFontDescender * (box.cy / 65536.0) / 1000.0;
}
