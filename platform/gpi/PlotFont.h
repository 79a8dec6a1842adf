// Metrics of the plot font, a Helvetica-metric outline face: advance widths in thousandths of the
// em, and the ascender and descender used for text boxes. Texts are byte strings; they are shown
// as UTF-8 where they are valid UTF-8 and as code page 850 otherwise (TextEncoding.h), and measured
// the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr int kPlotFontAscender = 718;  // thousandths of the em, above the baseline
constexpr int kPlotFontDescender = 207; // thousandths of the em, below the baseline

// The characters a stored text stands for.
std::u32string decodePlotText(std::string_view bytes);

// How many characters a stored text shows: its code points when it is UTF-8, else its bytes.
std::size_t plotTextCharacters(std::string_view bytes);

// Appends `c` to `out` in UTF-8, the encoding every file and report the program writes uses.
void appendUtf8(std::string& out, char32_t c);

// Advance width of one character in thousandths of the em.
int plotFontAdvance(char32_t c);

// Advance width of a whole text in thousandths of the em.
long plotTextAdvance(std::string_view bytes);
