// A paint surface on a QPainter: the plot window's frame image, or a bitmap of the client's size.
// Client coordinates have their origin at the lower left; the painter's at the upper left. Only the
// screen may be drawn in layers on two cores: a bitmap that leaves the program is drawn in one
// pass, so that its pels never depend on the machine.
#pragma once

#include "plot/window/core/WindowHost.h"

class QPainter;

enum class SurfaceTarget { Screen, Bitmap };

class QPainterSurface final : public PaintSurface {
  public:
    QPainterSurface(QPainter& painter, int height, SurfaceTarget target); // height of the target, pels
    void fillWhite(const RECTL& rect) override;
    long playMetaFile(const Recording& hmf, long transform_x, long transform_y,
                      std::uint32_t& errorid) override;

  private:
    QPainter& m_painter;
    int m_height;
    SurfaceTarget m_target;
};
