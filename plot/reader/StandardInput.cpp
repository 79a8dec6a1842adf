#include "plot/reader/StandardInput.h"

#include <cerrno>
#include <cstdio>

bool isStandardInputName(std::string_view path) {
    return path == "-";
}

std::shared_ptr<const std::string> standardInputText() {
    static std::shared_ptr<const std::string> text;
    static int readError = 0;
    if (text) return text;
    if (readError) {
        errno = readError;
        return nullptr;
    }
    auto read = std::make_shared<std::string>();
    char chunk[64 * 1024];
    while (read->size() < kStandardInputLimit) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
        read->append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(stdin)) {
        readError = errno ? errno : EIO;
        errno = readError;
        return nullptr;
    }
    text = std::move(read);
    return text;
}
