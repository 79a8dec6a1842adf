// What the annotation editor does to the plot state when it closes: OK takes the ten field texts,
// "Clear All" empties every annotation. A slot whose text becomes empty gets its default box back,
// so that a text typed into it later starts at its default place, sized to the text.
#pragma once

#include "plot/PlotState.h"

#include <array>
#include <string>

constexpr int kAnnotationFieldLimit = kTextField; // characters a field accepts; 149 are kept

// OK: each text becomes its annotation (at most 149 bytes, up to a zero byte); an empty one resets
// its box. Non-empty texts, blanks included, keep their boxes.
void applyAnnotationTexts(PlotState& state, const std::array<std::string, kAnnotations>& texts);

// "Clear All": every text empty, every box and character box at its default.
void clearAllAnnotations(PlotState& state);
