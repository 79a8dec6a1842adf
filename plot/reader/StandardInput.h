// The data file "-": standard input. A pipe gives its data once, so the text is read whole the
// first time it is asked for and kept; every later read of "-" in the run sees the same text.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// True for the name "-".
bool isStandardInputName(std::string_view path);

// The text of standard input, or null (with errno set) when it could not be read. Reading stops
// after kStandardInputLimit bytes, far beyond any file the reader accepts, so that an endless
// stream cannot fill the memory; the reader then finds no end marker in what was read.
std::shared_ptr<const std::string> standardInputText();
constexpr std::size_t kStandardInputLimit = std::size_t{128} << 20;

// The whole text of an open stream, up to kStandardInputLimit bytes, or null (errno set) when it
// could not be read.
std::shared_ptr<const std::string> wholeStreamText(std::FILE* stream);

// True when the process was started with standard input closed. The first file it opens then
// becomes descriptor 0 and would be read as the data: this must be asked before anything is opened.
bool standardInputClosed();
