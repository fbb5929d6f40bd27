#pragma once
// Limits on JSON read from files and downloads. The parser itself keeps its own stack, but a
// document nested deeply enough overflows the call stack when it is later copied, compared or
// printed, so such a text is refused before it becomes a document.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pk {

// Deep enough for any scene, template or settings file we write; far below what the copy
// routines can take on the smallest thread stack we run on.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The deepest nesting of arrays and objects in a JSON text, with brackets inside strings skipped.
// Scans without recursion and stops counting once `stopAbove` is passed.
std::size_t jsonNestingDepth(std::string_view text, std::size_t stopAbove = kMaxJsonDepth);

// Parses `text` into `out` without throwing. False, with a one-phrase reason in `error`, when
// the text nests deeper than `maxDepth` or is not JSON; `out` is then left as it was.
bool parseJsonWithinDepth(std::string_view text, nlohmann::json& out, std::string& error,
                          std::size_t maxDepth = kMaxJsonDepth);

}  // namespace pk
