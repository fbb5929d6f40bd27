#pragma once
// A store key as the store's log lines show it: quoted, and made printable (a key may come
// back from a damaged file).
#include <string>
#include <string_view>

#include "platform/store/printable_text.h"

namespace pk {

inline std::string quoteKey(std::string_view key) { return '"' + printableText(key) + '"'; }

}  // namespace pk
