// How the bytes of a stored text become characters. Texts are kept as the bytes the data file or
// the user gave: a text that is valid UTF-8 is read as UTF-8 (files written on Linux today), any
// other text as code page 850, the single-byte code page of the files the program has always read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The characters of `bytes` when they are valid UTF-8 (shortest forms, no surrogates, nothing past
// U+10FFFF); false, with `out` unspecified, otherwise.
bool decodeUtf8(std::string_view bytes, std::u32string& out);

// The character a code page 850 byte stands for.
char32_t codePage850ToUnicode(unsigned char byte);

// How many leading bytes of `bytes` to keep in a field of `room` bytes: all that fit, and for a
// UTF-8 text never part of a character, so it ends before the first character that does not fit.
std::size_t textFieldLength(std::string_view bytes, std::size_t room);
