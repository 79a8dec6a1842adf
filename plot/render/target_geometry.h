// The target a clear-style recording is made for, and the texts sized for it. The picture is a
// recording on the 500 x 375 page that each output stretches to its size, in X and Y apart; so
// that the clear style's letters keep their shape and their size in points after the stretch, the
// recording is made for the target: its character boxes are sized per axis, in page units.
//
// A point is 1/72 inch and a logical pixel 1/96 inch, so 9 pt is 12 logical pixels, which are
// `devicePixelRatio` device pixels each. A file is the page one logical pixel per unit (a 500 x 375
// SVG at 100 % shows its texts at their sizes); a larger bitmap file scales them with the picture.
#pragma once

#include "platform/gpi/GpiTypes.h"

#include <string_view>

struct TargetGeometry {
    double pixelsX = 1;          // device pixels per page unit across the page
    double pixelsY = 1;          // device pixels per page unit up the page
    double devicePixelRatio = 1; // device pixels per logical pixel (a point is 4/3 of those)
    friend bool operator==(const TargetGeometry&, const TargetGeometry&) = default;
};

// The text sizes of the clear style, in points.
inline constexpr double kTickPoints = 9;
inline constexpr double kCaptionPoints = 10;
inline constexpr double kTitlePoints = 12;

// A target of `width` x `height` logical pixels at `ratio` device pixels each, such as a window.
// A size of 0 or less, or a ratio that is not above 0, gives the page of a file.
TargetGeometry targetGeometry(int width, int height, double ratio);

// A picture file of `width` x `height` pels (0: the page's 500 x 375): its texts grow with the
// picture, by the smaller of its two scales, and keep their shape.
TargetGeometry pictureFileGeometry(int width, int height);

// The character box of text of `points` whose baseline runs along `direction` (across the page
// or up or down it): square on the target after the stretch, one em high.
SIZEF textBox(const TargetGeometry& target, double points, const GRADIENTL& direction);

// The same box for marker symbols of `pixels` logical pixels, which stay round.
SIZEF markerBox(const TargetGeometry& target, double pixels);

// Page units along the baseline that `text` takes at `box`, by the plot font's advances.
double textAdvance(std::string_view text, const SIZEF& box);

// Page units across the baseline from the baseline to the top of the capitals at `box`: what
// centres a number on a line.
double capitalHeight(const SIZEF& box);

// Page units across the baseline from the baseline up to the plot font's ascender and down to its
// descender at `box`.
double fontAscent(const SIZEF& box);
double fontDescent(const SIZEF& box);
