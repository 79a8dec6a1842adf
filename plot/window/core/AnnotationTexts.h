// What the annotation editor does to the plot state when it closes: OK takes the ten field texts,
// "Clear All" empties every annotation. A slot whose text becomes empty gets its default box back,
// so that a text typed into it later starts at its default place, sized to the text.
#pragma once

#include "plot/PlotState.h"

#include <array>
#include <cstddef>
#include <string>

constexpr int kAnnotationFieldLimit = kTextField - 1; // bytes of UTF-8 a field takes and keeps

// What a field holds after an edit turns `before` into `after` (both UTF-8): the edit itself when
// the result fits in `limit` bytes or is no longer than `before` (a text from the file may be
// longer); otherwise `before` with as much of what the edit inserted as fits, in whole characters.
std::string fittedEdit(const std::string& before, const std::string& after, std::size_t limit);

// OK: each text becomes its annotation (at most 149 bytes, up to a zero byte); an empty one resets
// its box. Non-empty texts, blanks included, keep their boxes.
void applyAnnotationTexts(PlotState& state, const std::array<std::string, kAnnotations>& texts);

// "Clear All": every text empty, every box and character box at its default.
void clearAllAnnotations(PlotState& state);
