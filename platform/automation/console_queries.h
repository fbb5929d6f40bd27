#pragma once
// Queries: what `get`, `let`, `expect` and `until` read. A table of the console's own (scene,
// time, pref, log ...); the host's platform doubles next; then audio sources and paths.
#include <string>
#include <string_view>

#include "platform/automation/console_session.h"

namespace pk {

std::string runQuery(ConsoleSession& s, const Words& words);
// The log lines written since the session's mark, each "LEVEL: text", joined by " | ".
std::string logSinceMark(const ConsoleSession& s);
// `op` is "==" (numbers compare by value: 0.5 == 0.50), "!=", "contains", "lacks", or one of
// the orderings "<", ">", "<=", ">=" (false unless both sides are numbers).
bool compareQuery(const std::string& actual, const std::string& op, const std::string& expected);
bool isCheckOperator(std::string_view word);

}  // namespace pk
