// Recordings made through the drawing layer for the playback, SVG and PDF tests and for looking at
// the outputs by eye: every figure, colour, line type, marker and text direction the plot uses.
#pragma once

#include "platform/gpi/Gpi.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace playback_test {

inline std::unique_ptr<PresentationSpace> plotSpace() {
    auto ps = GpiCreatePS({500, 375});
    FATTRS font;
    font.usRecordLength = 56;
    std::snprintf(font.szFacename, sizeof font.szFacename, "Helvetica");
    font.usCodePage = 850;
    font.fsFontUse = FATTR_FONTUSE_OUTLINE;
    GpiCreateLogFont(ps.get(), 1, font);
    GpiSetCharSet(ps.get(), 1);
    GpiSetCharDirection(ps.get(), CHDIRN_LEFTRIGHT);
    GpiSetMarkerSet(ps.get(), 1);
    GpiSetMarkerBox(ps.get(), {MAKEFIXED(9, 0), MAKEFIXED(9, 0)});
    GpiSetCharMode(ps.get(), CM_MODE3);
    return ps;
}

inline void text(HPS ps, POINTL at, const std::string& s, SIZEF box, GRADIENTL angle = {1, 0}) {
    GpiSetCharBox(ps, box);
    GpiSetCharAngle(ps, angle);
    GpiCharStringAt(ps, at, static_cast<long>(s.size()), s.c_str());
}

// A picture laid out like a plot: curves in the three interpolations with markers, the dotted
// grid with labels, the frame, captions in all three directions, a title and a stretched note.
inline Recording samplePlot() {
    auto ps = plotSpace();
    HPS h = ps.get();
    const int interpolations = 3;
    for (int set = 0; set < 6; ++set) {
        std::vector<POINTL> pts;
        for (int k = 0; k <= 24; ++k) {
            const double x = k / 24.0;
            const double y = 0.5 + 0.4 * std::sin(6.28 * x + set * 0.9) * (1 - 0.1 * set);
            pts.push_back({50 + static_cast<int>(x * 400), 50 + static_cast<int>(y * 300)});
        }
        GpiSetColor(h, set % 14 + 1);
        GpiSetLineWidth(h, set == 4 ? LINEWIDTH_THICK : LINEWIDTH_NORMAL);
        GpiSetMarker(h, (set + 6) % 10 + 1);
        GpiPolyMarker(h, static_cast<long>(pts.size()), pts.data());
        GpiMove(h, pts[0]);
        GpiSetLineType(h, (set + 1) % 6);
        const long n = static_cast<long>(pts.size());
        switch (set % interpolations) {
        case 0:
            GpiPolyLine(h, n, pts.data());
            break;
        case 1:
            GpiPolyFillet(h, n, pts.data());
            break;
        default:
            GpiPolySpline(h, 3 * (n / 3), pts.data());
        }
    }
    GpiSetColor(h, CLR_NEUTRAL);
    GpiSetLineType(h, LINETYPE_ALTERNATE);
    GpiSetLineWidth(h, LINEWIDTH_NORMAL);
    const SIZEF label{MAKEFIXED(12, 32768), MAKEFIXED(9, 24576)};
    for (int i = 1; i < 5; ++i) {
        const int y = 50 + i * 60;
        const POINTL line[] = {{50, y}, {450, y}};
        GpiMove(h, line[0]);
        GpiPolyLine(h, 1, line + 1);
        text(h, {20, y - 3}, std::to_string(i * 2), label);
    }
    for (int i = 1; i < 8; ++i) {
        const int x = 50 + i * 50;
        const POINTL line[] = {{x, 50}, {x, 350}};
        GpiPolyLineDisjoint(h, 2, line);
        text(h, {x - 8, 38}, std::to_string(i * 10), label);
    }
    GpiSetLineType(h, LINETYPE_SOLID);
    GpiSetColor(h, CLR_BLACK);
    GpiMove(h, {50, 50});
    GpiBox(h, DRO_OUTLINE, {450, 350}, 0, 0);
    const SIZEF caption{MAKEFIXED(12, 32768), 1092266};
    text(h, {210, 17}, "Time (s) \xE2\x80\x94 \xC2\xB5s", {MAKEFIXED(16, 0), MAKEFIXED(12, 0)});
    text(h, {14, 170}, "Voltage \xF1 5%", caption, {0, 1}); // code page 850, as old files hold it
    text(h, {485, 230}, "Current / mA", caption, {0, -1});
    text(h, {146, 358}, "Sample Plot: Fillets & Splines", {MAKEFIXED(16, 0), MAKEFIXED(17, 0)});
    text(h, {300, 300}, "stretched note", {MAKEFIXED(20, 0), MAKEFIXED(30, 0)});
    return ps->recording;
}

// Every marker code in a row, each in another colour, and the same row in black.
inline Recording markerSheet() {
    auto ps = plotSpace();
    HPS h = ps.get();
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15};
    for (int i = 0; i < 11; ++i) {
        const POINTL pts[] = {{30 + i * 40, 250}, {30 + i * 40, 120}};
        GpiSetMarker(h, codes[i]);
        GpiSetColor(h, i % 14 + 1);
        GpiPolyMarker(h, 1, pts);
        GpiSetColor(h, CLR_BLACK);
        GpiPolyMarker(h, 1, pts + 1);
        text(h, {26 + i * 40, 80}, std::to_string(codes[i]), {MAKEFIXED(10, 0), MAKEFIXED(10, 0)});
    }
    return ps->recording;
}

// Each line type (0 to 9) as a horizontal line, normal and thick, each in a colour index.
inline Recording lineSheet() {
    auto ps = plotSpace();
    HPS h = ps.get();
    for (int type = 0; type <= 9; ++type) {
        for (int thick = 0; thick < 2; ++thick) {
            const int y = 350 - type * 33 - thick * 12;
            const POINTL to{480, y};
            GpiSetLineType(h, type);
            GpiSetLineWidth(h, thick ? LINEWIDTH_THICK : LINEWIDTH_NORMAL);
            GpiSetColor(h, type + 1);
            GpiMove(h, {60, y});
            GpiPolyLine(h, 1, &to);
        }
        text(h, {10, 350 - type * 33 - 8}, "type " + std::to_string(type),
             {MAKEFIXED(9, 0), MAKEFIXED(9, 0)});
    }
    return ps->recording;
}

} // namespace playback_test
