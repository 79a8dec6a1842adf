// Draws marker symbols centred on points given in the painter's coordinates. On a raster target
// each symbol is drawn once per colour and size into a small image that is then copied onto every
// point (plots carry tens of thousands of markers); on other targets (PDF) each is an outline.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <span>
#include <vector>

// The outline of marker `code` filling a cell of `size` centred on the origin; a negative width
// or height mirrors it.
QPainterPath markerPath(std::int32_t code, QSizeF size);

class MarkerPainter {
  public:
    // `centres` are pixel centres when `copyImages` is set: the copies then land on whole pixels.
    void draw(QPainter& painter, std::span<const QPointF> centres, std::int32_t code, const QColor& color,
              QSizeF size, bool copyImages);

  private:
    struct Stamp {
        std::int32_t code;
        QRgb color;
        QSizeF size;
        QImage image;   // the symbol's pixels, cut to its ink
        QPointF offset; // from the symbol's centre to the image's top left corner
    };
    const Stamp& stamp(std::int32_t code, const QColor& color, QSizeF size);

    std::vector<Stamp> m_stamps;
};
