/*
 * Escapes byte by byte, so a multi-byte UTF-8 character becomes several \xNN groups.
 */
#include "platform/store/printable_text.h"

namespace pk {

std::string printableText(std::string_view raw) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    // Unsigned, since a negative char would make the shift below index kHex out of range.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f && b != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    }
  }
  return out;
}

}  // namespace pk
