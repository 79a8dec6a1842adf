// Polar plots: a point's X value is an angle (x_full_polar X units make one turn) and its Y1 value
// a radius growing from ymin at the centre. The mapping serves the curve pass; the grid is the
// polar drawing step: circles with their numbers, radials, the Y1 caption and the title.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Page units per radius unit: 175 / (ymax - ymin), so that the full range reaches the page top.
double polarScale(const PlotState& state);

// The mapping of data points in the current polar form (counter-clockwise from the right, or
// clockwise from the top), in two parts: the angle depends on X alone, the point on both.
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

    // Whether points can be placed: a finite, non-zero radius range and a finite, non-zero turn.
    bool mappable() const { return m_mappable; }

    // The angle of an X value, x_offset added: x_full_polar units make one turn.
    Angle angle(float x) const;
    // The page point at `angle` for the radius value y. Leaves the polar scale in *placedScale and
    // the angle in tmp.
    POINTL place(const Angle& angle, float y);

  private:
    const PlotState& m_state;
    RendererStatics& m_statics;
    double* m_placedScale;
    double m_scale;
    bool m_mappable;
};

// Concentric circles every ygrid from the centre (every fifth numbered with its radius value),
// 24 radials to the outermost circle, the Y1 caption below the axis and the title at the page
// bottom. Colour and line style are the caller's (grid attributes).
//
// Circles need a positive, finite step, limits in order and a finite scale; without them the
// circles and radials are left out and the caption and title still drawn. At most 625 circles
// are drawn, as many as a Cartesian grid pass has lines; the radials reach the last one drawn.
void drawPolarGrid(const PlotState& state, RendererStatics& statics, HPS hps);
