// Texts of the clear style as the recording takes them: a string drawn from a point in page units
// that need not be whole, and a caption of the plot state as a string.
//
// Edges: a start is rounded to the nearest page unit and held inside the page coordinates' range;
// an empty text is recorded all the same. A null caption is empty, and a caption ends at its field.
#pragma once

#include "platform/gpi/Gpi.h"

#include <string>

// Records `text` with its baseline starting at (x, y), in the current character attributes.
void drawText(HPS hps, const std::string& text, double x, double y);

// The caption held in `text`, a field of the plot state.
std::string captionText(const char* text);
