#pragma once
// A script line as words: spaces separate, double quotes group (with \" and \\), # starts a
// comment; `${NAME}` is replaced after the split, so a value with spaces stays one word.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace pk {

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
// Replaces every ${NAME} in every word; false (with the unknown name in `error`) when a
// variable was never set.
bool substituteVariables(std::vector<std::string>& words,
                         const std::map<std::string, std::string>& vars, std::string& error);
// The words from `from` on, joined by single spaces.
std::string joinWords(const std::vector<std::string>& words, std::size_t from);

}  // namespace pk
