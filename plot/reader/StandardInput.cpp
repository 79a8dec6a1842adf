/*
 * Reads a stream whole into shared text; for standard input the first outcome, text or error,
 * stays in function statics, so later calls never touch stdin again.
 */
#include "plot/reader/StandardInput.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

bool isStandardInputName(std::string_view path) {
    return path == "-";
}

std::shared_ptr<const std::string> standardInputText() {
    static std::shared_ptr<const std::string> text;
    static int readError = 0;
    // Tests the pointer, not the length: empty input is kept as a result too.
    if (text) return text;
    if (readError) {
        errno = readError;
        return nullptr;
    }
    text = wholeStreamText(stdin);
    if (!text) readError = errno;
    return text;
}

std::shared_ptr<const std::string> wholeStreamText(std::FILE* stream) {
    auto read = std::make_shared<std::string>();
    char chunk[64 * 1024];
    while (read->size() < kStandardInputLimit) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
        read->append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(stream)) {
        // A failed read must leave errno nonzero, since standardInputText takes a saved 0 as no
        // failure.
        errno = errno ? errno : EIO;
        return nullptr;
    }
    return read;
}

bool standardInputClosed() {
    return ::fcntl(0, F_GETFD) == -1 && errno == EBADF;
}
