/*
 * Writes edited annotation texts into the fixed-size fields of the plot state, and trims an edit
 * that would outgrow a byte limit. Clearing a text also resets its box.
 */
#include "plot/window/core/AnnotationTexts.h"

#include <algorithm>
#include <cstring>

void applyAnnotationTexts(PlotState& state, const std::array<std::string, kAnnotations>& texts) {
    for (int i = 0; i < kAnnotations; ++i) {
        char* field = state.anno_msg[i];
        // Stops at an embedded null and leaves room for the terminating one.
        const size_t length = std::min(std::strlen(texts[i].c_str()), static_cast<size_t>(kTextField - 1));
        std::memcpy(field, texts[i].data(), length);
        std::memset(field + length, 0, kTextField - length);
        if (length == 0) state.resetAnnotationBox(i);
    }
}

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// Shortens just the inserted part, keeping the text around it. With limit 5, "abcd" edited to
// "abXYZcd" has prefix 2 and suffix 2, leaving room for 1 byte: "abXcd". An edit that does not
// lengthen the text passes even above the limit.
std::string fittedEdit(const std::string& before, const std::string& after, std::size_t limit) {
    if (after.size() <= limit || after.size() <= before.size()) return after;
    // The edit replaced before[prefix, before.size() - suffix) by after[prefix, after.size() -
    // suffix); both ends fall between characters.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Steps back to the first byte of a UTF-8 character, so that none is split.
    while (prefix > 0 && prefix < after.size() && continuationByte(after[prefix]))
        --prefix;
    std::size_t suffix = 0;
    // The bound keeps the suffix from overlapping the prefix in repeated text such as "aa" changed
    // to "aaa".
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    while (suffix > 0 && continuationByte(after[after.size() - suffix]))
        --suffix;
    const std::size_t kept = prefix + suffix;
    const std::size_t room = limit > kept ? limit - kept : 0;
    const std::string inserted = after.substr(prefix, after.size() - suffix - prefix);
    std::size_t taken = std::min(room, inserted.size());
    while (taken > 0 && taken < inserted.size() && continuationByte(inserted[taken]))
        --taken;
    return before.substr(0, prefix) + inserted.substr(0, taken) + before.substr(before.size() - suffix);
}

void clearAllAnnotations(PlotState& state) {
    std::memset(state.anno_msg, 0, sizeof state.anno_msg);
    state.resetAnnotationBoxes();
}
