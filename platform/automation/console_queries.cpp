/*
 * Turns the words of a query into one text answer, and compares such an answer with the text a
 * script expects. runQuery tries its sources in turn: the handler table, the host's platformQuery,
 * then `playing` and paths into the game's data. A handler returns its text or throws
 * ConsoleError, which keeps a missing answer apart from an empty one. The log mark in the session
 * is state that outlives a query: it decides where the next log read starts.
 */
#include "platform/automation/console_queries.h"

#include <string_view>

#include "platform/automation/console_calls.h"
#include "platform/automation/console_commands.h"
#include "platform/automation/console_members.h"
#include "platform/automation/console_numbers.h"
#include "platform/automation/console_paths.h"
#include "platform/automation/console_words.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {
namespace {

using QueryHandler = std::string (*)(ConsoleSession&, const Words&);

struct ConsoleQuery {
  std::string_view name;
  QueryHandler run;
};

// Returned rather than thrown, so that callers write `throw` themselves and the end of that path
// is visible at the call.
ConsoleError unavailable(const std::string& what) { return ConsoleError{what + ": not available"}; }

// Only a missing optional is an error; an empty string that is present passes through as the
// answer.
std::string orUnavailable(const std::optional<std::string>& v, const char* what) {
  if (!v) throw unavailable(what);
  return *v;
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : separator) + item;
  return out;
}

std::string queryScene(ConsoleSession& s, const Words&) {
  Scene* scene = s.engine().scenes().activeScene();
  return scene ? scene->name() : "null";
}

std::string queryScenes(ConsoleSession& s, const Words&) {
  std::vector<std::string> names;
  for (const auto& scene : s.engine().scenes().loaded()) names.push_back(scene->name());
  return joined(names, ",");
}

std::string queryTimescale(ConsoleSession&, const Words&) {
  return formatValue(Value(Time::timeScale()));
}
std::string queryTime(ConsoleSession&, const Words&) {
  return formatValue(Value(static_cast<float>(Time::time())));
}
std::string queryFrame(ConsoleSession&, const Words&) {
  return formatValue(Value(static_cast<int>(Time::frameCount())));
}
std::string queryVolume(ConsoleSession& s, const Words&) {
  return orUnavailable(s.host.volume(), "volume");
}
std::string queryQuality(ConsoleSession& s, const Words&) {
  return orUnavailable(s.host.quality(), "quality");
}
std::string queryPackage(ConsoleSession& s, const Words&) {
  return orUnavailable(s.host.package(), "package");
}

std::string queryQuit(ConsoleSession& s, const Words&) {
  auto v = s.host.quitRequested();
  if (!v) throw unavailable("quit");
  return *v ? "true" : "false";
}

std::string queryOpened(ConsoleSession& s, const Words&) {
  auto v = s.host.takeOpened();
  if (!v) throw unavailable("opened");
  return joined(*v, " | ");
}

std::string queryEvents(ConsoleSession& s, const Words&) {
  auto v = s.host.takeEvents();
  if (!v) throw unavailable("events");
  return joined(*v, " | ");
}

// Reading the log moves the mark: the next read shows only what came after.
std::string queryLog(ConsoleSession& s, const Words&) {
  // The text is gathered before the mark moves to the cursor; in the other order there would be
  // nothing left to return.
  std::string out = logSinceMark(s);
  s.logMark = Log::cursor();
  return out;
}

// The key and type are w[1] and w[2], as w[0] is the query's own name. An empty result from the
// host is reported as a bad type.
std::string queryPref(ConsoleSession& s, const Words& w) {
  if (w.size() != 3) throw ConsoleError{"usage: pref KEY int|float|string"};
  auto v = s.host.prefGet(w[1], w[2]);
  if (!v) throw ConsoleError{"pref: type must be int, float or string"};
  return *v;
}

std::string queryFile(ConsoleSession& s, const Words& w) {
  if (w.size() != 3) throw ConsoleError{"usage: file NAME exists|size"};
  return orUnavailable(s.host.fileQuery(w[1], w[2]), "file");
}

// Shares callOperation and its offset 0 with runCall, but returns an empty result as the answer
// where runCall prints nothing.
std::string queryCall(ConsoleSession& s, const Words& w) { return callOperation(s, w, 0); }

// An audio source's own answer: the operation "isPlaying" of a component on that object.
std::string queryPlaying(ConsoleSession& s, const Words& w) {
  if (w.size() != 2) throw ConsoleError{"usage: playing Type.field"};
  ResolvedPath r = resolvePath(s, w[1]);
  Object* o = objectOf(r.value);
  if (!o) throw ConsoleError{w[1] + " is not an object"};
  // The first component whose isPlaying takes no parameters answers; one that declares parameters
  // is passed over and the search goes on.
  for (const auto& c : o->components())
    if (const OpInfo* op = c->type().findOp("isPlaying"); op && op->params.empty())
      return formatValue(op->call(c.get(), {}));
  throw ConsoleError{w[1] + " (\"" + o->path() + "\") has no audio source"};
}

// The console's own queries, answered before the host's doubles are asked.
constexpr ConsoleQuery kQueries[] = {
    {"scene", queryScene},     {"scenes", queryScenes},   {"timescale", queryTimescale},
    {"time", queryTime},       {"frame", queryFrame},     {"volume", queryVolume},
    {"quality", queryQuality}, {"package", queryPackage}, {"quit", queryQuit},
    {"opened", queryOpened},   {"log", queryLog},         {"pref", queryPref},
    {"file", queryFile},       {"call", queryCall},       {"ad", queryAd},
    {"events", queryEvents},
};

}  // namespace

// Leaves the mark where it is, so reading through this function alone uses nothing up; queryLog
// moves the mark itself.
std::string logSinceMark(const ConsoleSession& s) {
  std::string out;
  for (const LogLine& l : Log::since(s.logMark))
    out += (out.empty() ? "" : " | ") + std::string(logLevelName(l.level)) + ": " + l.text;
  return out;
}

// Only the first word picks a table entry, and the handler checks the word count if it cares. A
// table name therefore wins over a host query or a type of the same name.
std::string runQuery(ConsoleSession& s, const Words& w) {
  if (w.empty()) throw ConsoleError{"empty query"};
  const std::string& q = w[0];
  for (const ConsoleQuery& entry : kQueries)
    if (entry.name == q) return entry.run(s, w);
  {
    std::string result, err;
    // True means the host took the query, so a filled err ends it as an error; false lets the
    // search go on to `playing` and paths.
    if (s.host.platformQuery(w, result, err)) {
      if (!err.empty()) throw ConsoleError{err};
      return result;
    }
  }
  if (q == "playing") return queryPlaying(s, w);
  // A path is a single word, so several words that nothing above has claimed cannot be one.
  if (w.size() != 1) throw ConsoleError{"unknown query " + joinWords(w, 0)};
  return formatValue(resolvePath(s, q).value);
}

bool compareQuery(const std::string& actual, const std::string& op, const std::string& expected) {
  if (op == "==") {
    // Equal text settles it before any parsing, which also covers words that are not numbers.
    // Otherwise "1" and "1.0" differ as text but both parse to 1 and match.
    if (actual == expected) return true;
    double a, e;  // 0.5 == 0.50, 1 == 1.0
    return parseDecimal(actual, a) && parseDecimal(expected, e) && a == e;
  }
  // The exact negation of "==", so "1" != "1.0" is false, while "null" != "0" is true.
  if (op == "!=") return !compareQuery(actual, "==", expected);
  if (op == "contains") return actual.find(expected) != std::string::npos;
  if (op == "lacks") return actual.find(expected) == std::string::npos;
  double a, e;  // the orderings hold only between two numbers
  // A side that is not a number fails every ordering: "null" < "5" and "null" >= "5" are both
  // false, so one cannot stand in for the negation of the other.
  if (!parseDecimal(actual, a) || !parseDecimal(expected, e)) return false;
  if (op == "<") return a < e;
  if (op == ">") return a > e;
  if (op == "<=") return a <= e;
  if (op == ">=") return a >= e;
  return false;
}

// Keep this list in step with compareQuery, which answers false for an operator it does not know.
bool isCheckOperator(std::string_view word) {
  return word == "==" || word == "!=" || word == "contains" || word == "lacks" || word == "<" ||
         word == ">" || word == "<=" || word == ">=";
}

}  // namespace pk
