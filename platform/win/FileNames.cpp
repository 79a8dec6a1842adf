/*
 * Completes a file name with the extension its dialog's filter implies. nameWithExtension looks up
 * the chosen filter, extensionForFilter falls back to the first one, and filterExtension cuts the
 * extension out of a filter's text. An empty string means "no extension" at each step, so
 * appending it changes nothing.
 */
#include "platform/win/FileNames.h"

namespace {

// The file name's own extension: a dot after its first character.
bool hasExtension(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    // A dot that starts or ends the file name does not count: ".profile" has no extension, nor has
    // "a.b/plot", whose dot belongs to the folder.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < file.size();
}

} // namespace

std::string filterExtension(std::string_view filter) {
    // The patterns are the text between parentheses, or the whole filter.
    const std::size_t open = filter.find_last_of('(');
    const std::size_t close = filter.find_last_of(')');
    std::string_view patterns = filter;
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        patterns = filter.substr(open + 1, close - open - 1);
    if (patterns.find(' ') != std::string_view::npos || !patterns.starts_with("*.")) return {};
    const std::string_view extension = patterns.substr(1);
    // "*.svg" leaves ".svg"; "*." leaves a lone dot and "*.*" leaves ".*", both refused.
    if (extension.size() < 2 || extension.find_first_of("*?[/") != std::string_view::npos) return {};
    return std::string(extension);
}

std::string extensionForFilter(const FILEDLG& dialog, std::string_view filterInUse) {
    std::string extension = filterExtension(filterInUse);
    if (extension.empty() && !dialog.filters.empty()) extension = filterExtension(dialog.filters.front());
    return extension;
}

std::string nameWithExtension(const FILEDLG& dialog) {
    const std::string& name = dialog.szFullFile;
    if (dialog.filters.empty() || name.empty() || name.back() == '/' || hasExtension(name)) return name;
    // An index past the list becomes an empty filter, which leads to the first filter's extension.
    const std::string_view inUse = dialog.filterChosen < dialog.filters.size()
                                       ? dialog.filters[dialog.filterChosen]
                                       : std::string_view{};
    return name + extensionForFilter(dialog, inUse);
}
