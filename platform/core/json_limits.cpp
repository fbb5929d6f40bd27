/*
 * Measures bracket nesting in one pass over the raw text, so a document that is too deep is
 * refused before the parser builds anything.
 */
#include "platform/core/json_limits.h"

namespace pk {

std::size_t jsonNestingDepth(std::string_view text, std::size_t stopAbove) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        // Stopping early makes the result a lower bound: with stopAbove 2, "[[[[" returns 3.
        if (deepest > stopAbove) return deepest;
        break;
      case ']':
      case '}':
        // A stray closing bracket must not wrap the unsigned depth; the parser rejects such text
        // later.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

bool parseJsonWithinDepth(std::string_view text, nlohmann::json& out, std::string& error,
                          std::size_t maxDepth) {
  if (jsonNestingDepth(text, maxDepth) > maxDepth) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  // Assigned on success alone, so a failed parse leaves the caller's document untouched.
  out = std::move(doc);
  return true;
}

}  // namespace pk
