#include "plot/window/core/AnnotationTexts.h"

#include <algorithm>
#include <cstring>

void applyAnnotationTexts(PlotState& state, const std::array<std::string, kAnnotations>& texts) {
    for (int i = 0; i < kAnnotations; ++i) {
        char* field = state.anno_msg[i];
        const size_t length = std::min(std::strlen(texts[i].c_str()), static_cast<size_t>(kTextField - 1));
        std::memcpy(field, texts[i].data(), length);
        std::memset(field + length, 0, kTextField - length);
        if (length == 0) state.resetAnnotationBox(i);
    }
}

void clearAllAnnotations(PlotState& state) {
    std::memset(state.anno_msg, 0, sizeof state.anno_msg);
    state.resetAnnotationBoxes();
}
