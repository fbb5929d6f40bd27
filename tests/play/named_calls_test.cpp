// Every operation the game's C++ still calls by name — a delayed invoke("…") or a tween's update
// and completion — resolves on the registered type of the component that makes the call, with
// the shape the call needs. The calls are read from the sources themselves, so a rename on
// either side fails here instead of logging at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/core/registry.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

struct NamedCall {
  std::string file;
  std::string type;  // the class whose member function makes the call
  std::string op;
  enum Shape { NoArguments, OneNumber } shape;
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Calls found in one source: the enclosing class is the last `Class::member(` definition that
// starts a line before the call.
void scan(const fs::path& file, std::vector<NamedCall>& out) {
  const std::string text = readAll(file);
  static const std::regex definition(
      R"re(\n[A-Za-z_][\w:<>*& ]*?\b([A-Za-z_]\w*)::~?[A-Za-z_]\w*\()re");
  static const std::regex invokeCall(R"re(\binvoke\(\s*"(\w+)")re");
  static const std::regex tweenCall(
      R"re(Tweener::value\(\s*\*this\s*,[^;]*?"(\w+)"(\s*,\s*"(\w+)")?)re");
  std::vector<std::pair<std::size_t, std::string>> classes;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), definition);
       it != std::sregex_iterator(); ++it)
    classes.emplace_back(static_cast<std::size_t>(it->position(0)), (*it)[1].str());
  auto classAt = [&](std::size_t pos) {
    std::string name;
    for (const auto& [at, cls] : classes)
      if (at < pos) name = cls;
    return name;
  };
  const std::string rel = file.filename().string();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), invokeCall);
       it != std::sregex_iterator(); ++it)
    out.push_back({rel, classAt(static_cast<std::size_t>(it->position(0))), (*it)[1].str(),
                   NamedCall::NoArguments});
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tweenCall);
       it != std::sregex_iterator(); ++it) {
    const std::string cls = classAt(static_cast<std::size_t>(it->position(0)));
    out.push_back({rel, cls, (*it)[1].str(), NamedCall::OneNumber});
    if ((*it)[3].matched) out.push_back({rel, cls, (*it)[3].str(), NamedCall::NoArguments});
  }
}

TEST(NamedCalls, EveryInvokedOrTweenedNameResolvesOnItsComponentsType) {
  Registry registry;
  registerGameTypes(registry);
  std::vector<NamedCall> calls;
  for (const char* folder : {"play", "shell", "ads", "world", "promo", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / folder))
      if (entry.path().extension() == ".cpp") scan(entry.path(), calls);
  // The scan itself must see the calls it is meant to check (the menu's delayed scene load).
  bool sawMenuLoad = false;
  for (const NamedCall& c : calls) {
    SCOPED_TRACE(c.file + ": " + c.type + " calls \"" + c.op + "\"");
    sawMenuLoad = sawMenuLoad || (c.type == "MainMenuScript" && c.op == "LoadNextScene");
    const TypeInfo* type = registry.find(c.type);
    ASSERT_NE(type, nullptr) << "the calling class is not a registered type";
    const OpInfo* op = type->findOp(c.op);
    ASSERT_NE(op, nullptr) << "no such operation";
    if (c.shape == NamedCall::NoArguments)
      EXPECT_TRUE(op->params.empty()) << "it takes arguments";
    else
      EXPECT_TRUE(op->params.size() == 1 &&
                  (op->params[0].kind == FieldKind::Float || op->params[0].kind == FieldKind::Int))
          << "it does not take one number";
  }
  EXPECT_TRUE(sawMenuLoad) << calls.size() << " calls found";
}

}  // namespace
}  // namespace pk
