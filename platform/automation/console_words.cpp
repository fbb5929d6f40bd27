/*
 * Cuts a script line into words, fills in variables and joins words back into text. Substitution
 * works on words already split, so a value's spaces, quotes or # have no effect on the splitting.
 */
#include "platform/automation/console_words.h"

namespace pk {

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& err) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // A # starts a comment only where a word would begin, so Type#2 stays whole.
    if (i >= n || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) return err = "unterminated quote", false;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // Reached for an empty pair of quotes too, which gives an empty word.
    words.push_back(std::move(word));
  }
  return true;
}

bool substituteVariables(std::vector<std::string>& words,
                         const std::map<std::string, std::string>& vars, std::string& err) {
  for (std::string& w : words) {
    std::size_t at = 0;
    while ((at = w.find("${", at)) != std::string::npos) {
      auto end = w.find('}', at);
      // An unclosed ${ stays as plain text.
      if (end == std::string::npos) break;
      auto it = vars.find(w.substr(at + 2, end - at - 2));
      if (it == vars.end()) return err = "unknown variable " + w.substr(at, end - at + 1), false;
      w.replace(at, end - at + 1, it->second);
      // With A set to "${B}", the word "${A}!" becomes "${B}!" and the search goes on at the "!".
      at += it->second.size();  // a value is never expanded again
    }
  }
  return true;
}

std::string joinWords(const std::vector<std::string>& w, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
  return s;
}

}  // namespace pk
