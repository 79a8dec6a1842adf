// Checks of an SVG document for the fuzz runs, without any XML library: well-formed XML (valid
// UTF-8, no control characters, one <svg> root, every tag closed in order, quoted attributes,
// known entities) and no "nan" or "inf" in any attribute, where the numbers are. Text content may
// hold any word.
#pragma once

#include <string_view>

bool wellFormedSvg(std::string_view document);
