#pragma once
// The automation console: plays the game from a script of commands, one per line, and checks
// what it sees. Its vocabulary is the registry's: component types, fields and operations by the
// names the game's code gives them. See the QA guide in the repository's docs for the form.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/console_host.h"
#include "platform/core/value.h"

namespace pk {

class Component;
struct FieldInfo;
struct TypeInfo;

class Console {
 public:
  Console(ConsoleHost& host, std::ostream& out);

  // Runs every line; returns the number of failures (failed checks and errors).
  int runScript(std::istream& in, const std::string& fileLabel,
                const std::filesystem::path& scriptDir);
  // One line; for tests and interactive use.
  void runLine(const std::string& line);
  // Prints "N passed, M failed".
  void printSummary();
  int passed() const { return passed_; }
  int failed() const { return failed_; }

  // Splits a line into words (double quotes group, \" and \\ escape, # starts a comment).
  static bool splitWords(const std::string& line, std::vector<std::string>& words,
                         std::string& error);

 private:
  struct Failure {
    std::string message;
  };
  void execute(std::vector<std::string>& words);
  void error(const std::string& reason);
  void check(const std::vector<std::string>& queryWords, const std::string& op,
             const std::string& expected);
  std::string query(const std::vector<std::string>& words);
  bool compare(const std::string& actual, const std::string& op, const std::string& expected);

  // Paths: Type[#N].field[index].member...
  struct Resolved {
    Value value;
    // Writable places: a field of an owner (component or class-wide) ...
    const FieldInfo* field = nullptr;
    void* owner = nullptr;
    int index = -1;  // element of a list field
    // ... or a member of a referenced object.
    std::string member;
    Value memberOf;  // the reference the member belongs to
  };
  Resolved resolvePath(const std::string& path);
  Component* liveInstance(const TypeInfo& type, int ordinal);
  Value readMember(const Value& ref, const std::string& member);
  void writeMember(const Value& ref, const std::string& member, const std::string& text);
  void setPath(const std::string& path, const std::string& text);
  Value parseArgument(const std::string& text, const struct ParamInfo& param);
  std::string callOperation(const std::vector<std::string>& words, std::size_t first);
  void runFrames(int count, float seconds);

  ConsoleHost& host_;
  std::ostream& out_;
  std::string file_ = "-";
  std::filesystem::path dir_;
  int line_ = 0;
  int passed_ = 0;
  int failed_ = 0;
  std::map<std::string, std::string> vars_;
  std::size_t logMark_ = 0;
};

}  // namespace pk
