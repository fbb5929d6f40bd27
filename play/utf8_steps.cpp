/*
 * Decodes UTF-8 from the lead byte, then checks the result, and steps over anything malformed one
 * byte at a time so that a walk through a text keeps moving forward.
 */
#include "play/utf8_steps.h"

namespace pk {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

}  // namespace

std::size_t utf8CharLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char c = b(0);
  std::size_t n = 0;
  unsigned int cp = 0;
  if (c < 0x80u) return 1;
  if ((c & 0xE0u) == 0xC0u) {
    n = 2;
    cp = c & 0x1Fu;
  } else if ((c & 0xF0u) == 0xE0u) {
    n = 3;
    cp = c & 0x0Fu;
  } else if ((c & 0xF8u) == 0xF0u) {
    n = 4;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  if (at + n > text.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (!continuation(b(i))) return 0;
    cp = (cp << 6) | (b(i) & 0x3Fu);
  }
  static constexpr unsigned int kMin[] = {0, 0, 0x80u, 0x800u, 0x10000u};
  // Rejects values that a shorter form could hold: C0 80 decodes to 0, below the 0x80 minimum for
  // two bytes, so the length is 0.
  if (cp < kMin[n] || cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu)) return 0;
  return n;
}

// Keep `at` below text.size(), because at the end this still reports one consumed byte. A
// well-formed character is returned as a view into text and must not outlive its storage.
std::string_view utf8TypedChar(std::string_view text, std::size_t at, std::size_t& length) {
  const std::size_t n = utf8CharLength(text, at);
  if (n == 0) {
    length = 1;
    return kReplacement;
  }
  length = n;
  return text.substr(at, n);
}

std::size_t utf8TypedLength(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    std::size_t n = 0;
    utf8TypedChar(text, i, n);
    i += n;
  }
  return count;
}

}  // namespace pk
