#pragma once
// Which addresses the game hands to the desktop's opener. Only web pages (http, https) and the
// store's own "market" scheme open: a "file:" or script address from a setting or a download
// must never reach the opener. A control character is refused as well, since the spawn would
// cut the address at a NUL while everything before it had been checked and recorded.
#include <string>
#include <string_view>

namespace pk {

// Empty when `url` may be opened; otherwise why not, as a phrase ("its scheme "file" is not
// http, https or market").
std::string urlRefusal(std::string_view url);

// `text` quoted for a log line, with control bytes and '"' shown as escapes, so a hostile
// address can neither end the line nor hide part of itself.
std::string quotedForLog(std::string_view text);

}  // namespace pk
