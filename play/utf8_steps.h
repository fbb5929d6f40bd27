#pragma once
// Stepping through a UTF-8 text one character (code point) at a time, so that typing a story
// never shows half a character.
#include <cstddef>
#include <string_view>

namespace pk {

// The byte length of the well-formed character starting at `at`, or 0 when the bytes there are
// not one (a stray continuation byte, a cut sequence, an overlong or surrogate form).
std::size_t utf8CharLength(std::string_view text, std::size_t at);

// What typing appends for the character at `at`: the character itself, or U+FFFD for bytes that
// are not one; `length` gets how many bytes were consumed (at least 1).
std::string_view utf8TypedChar(std::string_view text, std::size_t at, std::size_t& length);

// Characters in `text` as typing counts them (each malformed byte counts as one).
std::size_t utf8TypedLength(std::string_view text);

}  // namespace pk
