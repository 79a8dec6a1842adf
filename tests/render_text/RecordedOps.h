// Picking the operations of one kind out of a recording, in drawing order, and readable points and
// boxes in failure messages.
#pragma once

#include "platform/gpi/Gpi.h"

#include <QString>
#include <QTest>

#include <vector>

template <typename Op> std::vector<Op> recordedOps(const PresentationSpace& ps) {
    std::vector<Op> found;
    for (const GpiOp& op : ps.recording.ops)
        if (const auto* match = std::get_if<Op>(&op)) found.push_back(*match);
    return found;
}

inline std::vector<gpiop::CharStringAt> recordedTexts(const PresentationSpace& ps) {
    return recordedOps<gpiop::CharStringAt>(ps);
}

inline char* toString(const POINTL& p) {
    return QTest::toString(QString("(%1, %2)").arg(p.x).arg(p.y));
}
inline char* toString(const SIZEF& s) {
    return QTest::toString(QString("(%1, %2)").arg(s.cx).arg(s.cy));
}
