// The annotation mouse's inverted feedback on the window: its figures, in client pixels with the
// origin at the lower left, combined by exclusive or and shown by inverting the pixels under them,
// over the picture and under the pointer.
#pragma once

#include "plot/window/core/AnnotationMouse.h"

#include <QRegion>

#include <vector>

class QPainter;

// The pixels the figures invert, in widget coordinates (origin at the upper left) of a client
// `clientHeight` pixels high: a pixel covered an even number of times is left alone.
QRegion feedbackRegion(const std::vector<FeedbackFigure>& figures, int clientHeight);

// Inverts those pixels of what `painter` has drawn so far.
void paintFeedback(QPainter& painter, const std::vector<FeedbackFigure>& figures, int clientHeight);
