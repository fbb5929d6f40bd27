#pragma once
// Numbers in script words: whole numbers and decimals, the whole word or nothing.
#include <string>

namespace pk {

bool parseWholeNumber(const std::string& word, long long& out);
bool parseDecimal(const std::string& word, double& out);

}  // namespace pk
