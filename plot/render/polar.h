// Polar plots: a point's X value is an angle (x_full_polar X units make one turn) and its Y1 value
// a radius growing from ymin at the centre. The mapping serves the curve pass; the grid is the
// polar drawing step: circles with their numbers, radials, the Y1 caption and the title.
#pragma once

#include "platform/gpi/Gpi.h"
#include "platform/gpi/Series.h" // PagePoint
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Page units per radius unit: 175 / (ymax - ymin), so that the full range reaches the page top.
double polarScale(const PlotState& state);

// The polar mapping of a picture as a value, so that it outlives the pass: what a classic set's
// points and a table's go through alike. A table's points are placed with it in double precision
// throughout, not rounded to whole page units.
struct PolarPlacement {
    int form = IDM_POLAR_CCW; // IDM_POLAR_CCW (0 right, counter-clockwise) or IDM_POLAR_CW (0 up, clockwise)
    POINTL centre{};          // page units
    double xOffset = 0;       // added to X before its angle is taken
    double fullTurn = 360;    // X units of one turn
    double ymin = 0;          // radius value at the centre
    double yOffset = 0;       // added to Y
    double scale = 0;         // page units per radius unit

    // A finite, non-zero radius range and a finite, non-zero turn.
    bool mappable() const;
    // The angle of X in radians, counter-clockwise from the right.
    double theta(double x) const;
    // Page units from the centre for the radius value y.
    double radius(double y) const;
    // The page point at the angle with cosine `cos` and sine `sin` and `radius` from the centre, in
    // the plot's form.
    PagePoint at(double cos, double sin, double radius) const;
    // A table's point, exactly; x of NaN when X or Y is missing.
    PagePoint place(double x, double y) const;
};

// The placement of the current picture: the polar scale and the centre as the pass leaves them.
PolarPlacement polarPlacement(const PlotState& state, const RendererStatics& statics);

// The mapping of a classic set's points in the current polar form, in two parts: the angle depends
// on X alone, the point on both. The angle is held in single precision and the point truncated to
// whole page units.
class PolarMapping {
  public:
    struct Angle {
        float theta; // radians, single precision
        double cos;  // of theta
        double sin;
    };

    // Placing a point leaves the polar scale in *placedScale (the renderer's yscale, which the grid
    // then uses); nullptr leaves it nowhere.
    PolarMapping(const PlotState& state, RendererStatics& statics, double* placedScale);

    // Whether points can be placed (see PolarPlacement::mappable).
    bool mappable() const { return m_placement.mappable(); }

    // The angle of an X value, x_offset added: x_full_polar units make one turn.
    Angle angle(float x) const;
    // The page point at `angle` for the radius value y. Leaves the polar scale in *placedScale and
    // the angle in tmp.
    POINTL place(const Angle& angle, float y);

  private:
    RendererStatics& m_statics;
    double* m_placedScale;
    PolarPlacement m_placement;
};

// Concentric circles every ygrid from the centre (every fifth numbered with its radius value),
// 24 radials to the outermost circle, the Y1 caption below the axis and the title at the page
// bottom. Colour and line style are the caller's (grid attributes).
//
// Circles need a positive, finite step, limits in order and a finite scale; without them the
// circles and radials are left out and the caption and title still drawn. At most 625 circles
// are drawn, as many as a Cartesian grid pass has lines; the radials reach the last one drawn.
void drawPolarGrid(const PlotState& state, RendererStatics& statics, HPS hps);
