#include "platform/automation/console.h"

#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <istream>
#include <ostream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace pk {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

bool parseInt(const std::string& s, long long& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
bool parseNumber(const std::string& s, double& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

std::string joinFrom(const std::vector<std::string>& w, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
  return s;
}

Object* objectOf(const Value& v) {
  auto* h = v.as<ObjectHandle>();
  if (!h) return nullptr;
  Tracked* t = HandleTable::get(h->handle);
  if (!t) return nullptr;
  if (auto* o = dynamic_cast<Object*>(t)) return o;
  return &static_cast<Component*>(t)->object();
}

Component* componentOf(const Value& v) {
  auto* h = v.as<ObjectHandle>();
  if (!h) return nullptr;
  Tracked* t = HandleTable::get(h->handle);
  if (!t || dynamic_cast<Object*>(t)) return nullptr;
  return static_cast<Component*>(t);
}

glm::vec3 eulerDegrees(const glm::quat& q) {
  glm::vec3 e = glm::degrees(glm::eulerAngles(q));
  for (int i = 0; i < 3; ++i) {
    e[i] = std::round(e[i] * 1000.0f) / 1000.0f;  // print what a designer typed, not 1e-6 noise
    if (e[i] < 0.0f) e[i] += 360.0f;
    if (e[i] >= 360.0f) e[i] -= 360.0f;
  }
  return e;
}

// Vectors print rounded to 4 decimals: float transforms are never exact.
Value roundedVec(glm::vec3 v) {
  for (int i = 0; i < 3; ++i) v[i] = std::round(v[i] * 10000.0f) / 10000.0f;
  return Value(v);
}

}  // namespace

// The log mark starts at the first line of the run, so what the launch logged is visible too.
Console::Console(ConsoleHost& host, std::ostream& out) : host_(host), out_(out) {}

bool Console::splitWords(const std::string& line, std::vector<std::string>& words,
                         std::string& err) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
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
    words.push_back(std::move(word));
  }
  return true;
}

int Console::runScript(std::istream& in, const std::string& fileLabel,
                       const std::filesystem::path& scriptDir) {
  file_ = fileLabel;
  dir_ = scriptDir;
  line_ = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++line_;
    runLine(line);
  }
  return failed_;
}

void Console::printSummary() {
  out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
}

void Console::error(const std::string& reason) {
  ++failed_;
  out_ << "ERROR " << file_ << ":" << line_ << ": " << reason << std::endl;
}

void Console::runLine(const std::string& line) {
  std::vector<std::string> words;
  std::string err;
  if (!splitWords(line, words, err)) return error("malformed line: " + err);
  if (words.empty()) return;
  for (std::string& w : words) {
    // ${NAME} after splitting, so a value with spaces stays one word
    std::size_t at = 0;
    while ((at = w.find("${", at)) != std::string::npos) {
      auto end = w.find('}', at);
      if (end == std::string::npos) break;
      auto it = vars_.find(w.substr(at + 2, end - at - 2));
      if (it == vars_.end()) return error("unknown variable " + w.substr(at, end - at + 1));
      w.replace(at, end - at + 1, it->second);
      at += it->second.size();
    }
  }
  try {
    execute(words);
  } catch (const Failure& f) {
    error(f.message);
  } catch (const std::exception& e) {
    error(e.what());
  }
}

void Console::runFrames(int count, float seconds) {
  for (int i = 0; i < count; ++i) host_.frame(seconds);
}

void Console::execute(std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  auto need = [&](std::size_t n, const char* usage) {
    if (w.size() < n) throw Failure{std::string("usage: ") + usage};
  };
  if (cmd == "boot") {
    std::string err;
    if (!host_.boot(err)) throw Failure{"boot failed: " + err};
  } else if (cmd == "restart") {
    std::string err;
    if (!host_.restart(err)) throw Failure{"restart failed: " + err};
  } else if (cmd == "load") {
    need(2, "load SCENE");
    const std::size_t mark = Log::cursor();
    if (!host_.engine().scenes().loadNow(w[1])) {
      auto lines = Log::since(mark);
      throw Failure{lines.empty() ? "cannot load " + w[1] : lines.back().text};
    }
  } else if (cmd == "frames") {
    need(2, "frames N [DT]");
    long long n;
    double dt = kFrameStep;
    if (!parseInt(w[1], n) || n < 0) throw Failure{"frames: N must be a whole number"};
    if (w.size() > 2 && (!parseNumber(w[2], dt) || dt < 0)) throw Failure{"frames: bad DT"};
    runFrames(static_cast<int>(n), static_cast<float>(dt));
  } else if (cmd == "advance") {
    need(2, "advance SECONDS");
    double s;
    if (!parseNumber(w[1], s) || s < 0) throw Failure{"advance: bad SECONDS"};
    const int n = static_cast<int>(std::ceil(s * 60.0 - 1e-6));
    runFrames(n, kFrameStep);
  } else if (cmd == "until") {
    // until QUERY... OP VALUE [SECONDS]
    std::size_t op = 0;
    for (std::size_t i = 2; i < w.size(); ++i)
      if (w[i] == "==" || w[i] == "!=" || w[i] == "contains") {
        op = i;
        break;
      }
    if (op == 0 || op + 1 >= w.size()) throw Failure{"usage: until QUERY == VALUE [SECONDS]"};
    double limit = 30.0;
    if (op + 2 < w.size() && !parseNumber(w[op + 2], limit)) throw Failure{"until: bad SECONDS"};
    std::vector<std::string> q(w.begin() + 1, w.begin() + static_cast<long>(op));
    const int maxFrames = static_cast<int>(std::ceil(limit * 60.0));
    std::string actual;
    for (int f = 0;; ++f) {
      actual = query(q);
      if (compare(actual, w[op], w[op + 1])) {
        ++passed_;
        return;
      }
      if (f >= maxFrames) break;
      host_.frame(kFrameStep);
    }
    ++failed_;
    out_ << "FAIL " << file_ << ":" << line_ << ": " << joinFrom(q, 0) << ": expected "
         << (w[op] == "==" ? "" : w[op] + " ") << w[op + 1] << " within " << limit << " s, got "
         << actual << std::endl;
  } else if (cmd == "expect") {
    std::size_t op = 0;
    for (std::size_t i = 2; i < w.size(); ++i)
      if (w[i] == "==" || w[i] == "!=" || w[i] == "contains" || w[i] == "lacks") {
        op = i;
        break;
      }
    if (op == 0) throw Failure{"usage: expect QUERY == VALUE"};
    std::vector<std::string> q(w.begin() + 1, w.begin() + static_cast<long>(op));
    check(q, w[op], joinFrom(w, op + 1));
  } else if (cmd == "echo") {
    out_ << joinFrom(w, 1) << std::endl;  // narration for demo and report scripts
  } else if (cmd == "get") {
    need(2, "get QUERY");
    out_ << query(std::vector<std::string>(w.begin() + 1, w.end())) << std::endl;
  } else if (cmd == "let") {
    need(3, "let NAME QUERY");
    vars_[w[1]] = query(std::vector<std::string>(w.begin() + 2, w.end()));
  } else if (cmd == "set") {
    need(3, "set Type.field VALUE");
    setPath(w[1], joinFrom(w, 2));
  } else if (cmd == "call") {
    need(2, "call Type.Operation [ARG...]");
    std::string result = callOperation(w, 0);
    if (!result.empty()) out_ << result << std::endl;
  } else if (cmd == "click") {
    need(2, "click Type.field");
    Resolved r = resolvePath(w[1]);
    Object* o = objectOf(r.value);
    if (!o) throw Failure{w[1] + " is not an object (" + formatValue(r.value) + ")"};
    auto* b = o->getComponent<Button>();
    if (!b) throw Failure{w[1] + " (\"" + o->path() + "\") is not a button"};
    if (!b->canBeClicked())
      throw Failure{"button " + w[1] + " (\"" + o->path() + "\") is " +
                    (o->activeInHierarchy() ? "not interactable" : "hidden")};
    b->click();
  } else if (cmd == "press") {
    need(2, "press Type.Operation [ARG]");
    auto dot = w[1].find('.');
    if (dot == std::string::npos) throw Failure{"press: expected Type.Operation"};
    const std::string type = w[1].substr(0, dot), op = w[1].substr(dot + 1);
    const bool withArg = w.size() > 2;
    const std::string arg = joinFrom(w, 2);
    std::vector<Component*> buttons;
    host_.engine().scenes().findAll(*typeInfoOf<Button>(), buttons);
    for (Component* c : buttons) {
      auto* b = static_cast<Button*>(c);
      if (!b->canBeClicked()) continue;
      for (const Binding& bind : b->onClick)
        if (bind.calls(type, op) && (!withArg || (bind.hasArg && formatValue(bind.arg) == arg))) {
          b->click();
          return;
        }
    }
    throw Failure{"no active, interactable button calls " + w[1] + (withArg ? " " + arg : "")};
  } else if (cmd == "seed") {
    need(2, "seed N");
    long long n;
    if (!parseInt(w[1], n) || n < 0 || n > 0xffffffffLL) throw Failure{"seed: N must be 0..2^32-1"};
    host_.seed(static_cast<std::uint32_t>(n));
  } else if (cmd == "pref") {
    need(2, "pref set KEY TYPE VALUE | pref delete KEY | pref clear");
    if (w[1] == "set") {
      need(5, "pref set KEY int|float|string VALUE");
      std::string err;
      if (!host_.prefSet(w[2], w[3], joinFrom(w, 4), err)) throw Failure{"pref set: " + err};
    } else if (w[1] == "delete") {
      need(3, "pref delete KEY");
      if (!host_.prefDelete(w[2])) throw Failure{"pref delete failed"};
    } else if (w[1] == "clear") {
      if (!host_.prefClear()) throw Failure{"pref clear failed"};
    } else {
      throw Failure{"pref: unknown sub-command " + w[1]};
    }
  } else {
    std::string result, err;
    if (host_.platformCommand(w, dir_, result, err)) {
      if (!err.empty()) throw Failure{err};
      if (!result.empty()) out_ << result << std::endl;
      return;
    }
    static const char* doubles[] = {"net", "ping", "ad", "remote", "http", "file", "clock"};
    for (const char* d : doubles)
      if (cmd == d) throw Failure{cmd + ": not available"};
    throw Failure{"unknown command " + cmd};
  }
}

bool Console::compare(const std::string& actual, const std::string& op,
                      const std::string& expected) {
  if (op == "==") {
    if (actual == expected) return true;
    double a, e;  // 0.5 == 0.50, 1 == 1.0
    return parseNumber(actual, a) && parseNumber(expected, e) && a == e;
  }
  if (op == "!=") return !compare(actual, "==", expected);
  if (op == "contains") return actual.find(expected) != std::string::npos;
  if (op == "lacks") return actual.find(expected) == std::string::npos;
  return false;
}

void Console::check(const std::vector<std::string>& q, const std::string& op,
                    const std::string& expected) {
  std::string actual;
  if (q.size() == 1 && q[0] == "log") {
    // checks do not move the mark
    std::string joined;
    for (const LogLine& l : Log::since(logMark_))
      joined += (joined.empty() ? "" : " | ") + std::string(logLevelName(l.level)) + ": " + l.text;
    actual = joined;
  } else {
    actual = query(q);
  }
  if (compare(actual, op, expected)) {
    ++passed_;
    return;
  }
  ++failed_;
  out_ << "FAIL " << file_ << ":" << line_ << ": " << joinFrom(q, 0) << ": expected "
       << (op == "==" ? "" : op + " ") << expected << ", got " << actual << std::endl;
}

std::string Console::query(const std::vector<std::string>& w) {
  if (w.empty()) throw Failure{"empty query"};
  const std::string& q = w[0];
  Engine& engine = host_.engine();
  auto unavailable = [&](const std::string& what) { return Failure{what + ": not available"}; };
  if (q == "scene") {
    Scene* s = engine.scenes().activeScene();
    return s ? s->name() : "null";
  }
  if (q == "scenes") {
    std::string out;
    for (const auto& s : engine.scenes().loaded()) out += (out.empty() ? "" : ",") + s->name();
    return out;
  }
  if (q == "timescale") return formatValue(Value(Time::timeScale()));
  if (q == "time") return formatValue(Value(static_cast<float>(Time::time())));
  if (q == "frame") return formatValue(Value(static_cast<int>(Time::frameCount())));
  if (q == "volume") {
    auto v = host_.volume();
    if (!v) throw unavailable("volume");
    return *v;
  }
  if (q == "quality") {
    auto v = host_.quality();
    if (!v) throw unavailable("quality");
    return *v;
  }
  if (q == "package") {
    auto v = host_.package();
    if (!v) throw unavailable("package");
    return *v;
  }
  if (q == "quit") {
    auto v = host_.quitRequested();
    if (!v) throw unavailable("quit");
    return *v ? "true" : "false";
  }
  if (q == "opened") {
    auto v = host_.takeOpened();
    if (!v) throw unavailable("opened");
    std::string out;
    for (const auto& u : *v) out += (out.empty() ? "" : " | ") + u;
    return out;
  }
  if (q == "log") {
    std::string out;
    for (const LogLine& l : Log::since(logMark_))
      out += (out.empty() ? "" : " | ") + std::string(logLevelName(l.level)) + ": " + l.text;
    logMark_ = Log::cursor();
    return out;
  }
  if (q == "pref") {
    if (w.size() != 3) throw Failure{"usage: pref KEY int|float|string"};
    auto v = host_.prefGet(w[1], w[2]);
    if (!v) throw Failure{"pref: type must be int, float or string"};
    return *v;
  }
  if (q == "file") {
    if (w.size() != 3) throw Failure{"usage: file NAME exists|size"};
    auto v = host_.fileQuery(w[1], w[2]);
    if (!v) throw unavailable("file");
    return *v;
  }
  if (q == "call") return callOperation(w, 0);
  {
    std::string result, err;
    if (host_.platformQuery(w, result, err)) {
      if (!err.empty()) throw Failure{err};
      return result;
    }
  }
  if (q == "playing") {
    // An audio source's own answer: the operation "isPlaying" of a component on that object.
    if (w.size() != 2) throw Failure{"usage: playing Type.field"};
    Resolved r = resolvePath(w[1]);
    Object* o = objectOf(r.value);
    if (!o) throw Failure{w[1] + " is not an object"};
    for (const auto& c : o->components())
      if (const OpInfo* op = c->type().findOp("isPlaying"); op && op->params.empty())
        return formatValue(op->call(c.get(), {}));
    throw Failure{w[1] + " (\"" + o->path() + "\") has no audio source"};
  }
  if (w.size() != 1) throw Failure{"unknown query " + joinFrom(w, 0)};
  if (q == "ad") throw unavailable(q);
  Resolved r = resolvePath(q);
  return formatValue(r.value);
}

Component* Console::liveInstance(const TypeInfo& type, int ordinal) {
  std::vector<Component*> all;
  host_.engine().scenes().findAll(type, all);
  std::vector<Component*> ordered;
  for (Component* c : all)
    if (c->isActiveAndEnabled()) ordered.push_back(c);
  for (Component* c : all)
    if (!c->isActiveAndEnabled()) ordered.push_back(c);
  if (ordinal < 1 || static_cast<std::size_t>(ordinal) > ordered.size()) return nullptr;
  return ordered[static_cast<std::size_t>(ordinal - 1)];
}

namespace {
// Splits "a.b[3].c" into segments, each with an optional index.
struct Segment {
  std::string name;
  int index = -1;
};
bool splitPath(const std::string& path, std::vector<Segment>& out, std::string& err) {
  std::size_t i = 0;
  while (i <= path.size()) {
    auto dot = path.find('.', i);
    std::string part = path.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    Segment s;
    auto br = part.find('[');
    if (br != std::string::npos) {
      if (part.back() != ']') return err = "bad index in " + path, false;
      long long idx;
      std::string num = part.substr(br + 1, part.size() - br - 2);
      auto res = std::from_chars(num.data(), num.data() + num.size(), idx);
      if (res.ec != std::errc() || res.ptr != num.data() + num.size() || idx < 0)
        return err = "bad index in " + path, false;
      s.index = static_cast<int>(idx);
      part = part.substr(0, br);
    }
    if (part.empty()) return err = "malformed path " + path, false;
    s.name = part;
    out.push_back(std::move(s));
    if (dot == std::string::npos) break;
    i = dot + 1;
  }
  return true;
}
}  // namespace

Console::Resolved Console::resolvePath(const std::string& path) {
  std::vector<Segment> segs;
  std::string err;
  if (!splitPath(path, segs, err)) throw Failure{err};
  std::string typeName = segs[0].name;
  int ordinal = 1;
  if (auto hash = typeName.find('#'); hash != std::string::npos) {
    long long n;
    if (!parseInt(typeName.substr(hash + 1), n) || n < 1) throw Failure{"bad instance in " + path};
    ordinal = static_cast<int>(n);
    typeName = typeName.substr(0, hash);
  }
  const TypeInfo* type = host_.engine().registry().find(typeName);
  if (!type || type->isStruct) throw Failure{"unknown type " + typeName};
  if (segs.size() < 2) {
    Component* c = liveInstance(*type, ordinal);
    Resolved r;
    r.value = c ? Value(ObjectHandle{c->handle()}) : Value();
    return r;
  }
  const FieldInfo* f = type->findField(segs[1].name);
  if (!f) throw Failure{"unknown field " + typeName + "." + segs[1].name};
  Resolved r;
  r.field = f;
  if (!f->isStatic) {
    Component* c = liveInstance(*type, ordinal);
    if (!c) throw Failure{"no " + typeName + " in the loaded scenes"};
    r.owner = c;
  }
  r.value = f->get(r.owner);
  const TypeInfo* structType = f->structType;
  if (segs[1].index >= 0) {
    auto* list = r.value.as<ValueList>();
    if (!list) throw Failure{typeName + "." + f->name + " is not an array"};
    if (static_cast<std::size_t>(segs[1].index) >= list->size())
      throw Failure{path + ": index out of range (length " + std::to_string(list->size()) + ")"};
    r.index = segs[1].index;
    Value element = (*list)[static_cast<std::size_t>(segs[1].index)];
    r.value = std::move(element);
  }
  for (std::size_t i = 2; i < segs.size(); ++i) {
    const std::string& m = segs[i].name;
    if (m == "length" && r.value.is<ValueList>()) {
      r.value = Value(static_cast<int>(r.value.as<ValueList>()->size()));
      r.field = nullptr;
      continue;
    }
    if (structType && r.value.is<ValueList>()) {  // a member of a plain struct
      const FieldInfo* sf = structType->findField(m);
      if (!sf) throw Failure{"unknown member " + m + " in " + path};
      std::size_t at = static_cast<std::size_t>(sf - structType->fields.data());
      Value v = (*r.value.as<ValueList>())[at];
      r.value = std::move(v);
      r.field = nullptr;
      structType = sf->structType;
      continue;
    }
    if (!r.value.is<ObjectHandle>())
      throw Failure{path + ": " + m + " of a " + valueKindName(r.value)};
    Value ref = r.value;
    r.member = m;
    r.memberOf = ref;
    r.field = nullptr;
    r.value = readMember(ref, m);
    structType = nullptr;
    if (segs[i].index >= 0) {
      auto* list = r.value.as<ValueList>();
      if (!list || static_cast<std::size_t>(segs[i].index) >= list->size())
        throw Failure{path + ": index out of range"};
      Value element = (*list)[static_cast<std::size_t>(segs[i].index)];
      r.value = std::move(element);
      r.member.clear();
    }
  }
  return r;
}

Value Console::readMember(const Value& ref, const std::string& m) {
  Object* o = objectOf(ref);
  if (!o) {
    if (m == "active" || m == "activeSelf") return Value(false);
    return Value();  // a member of a missing reference reads null
  }
  if (m == "active") return Value(o->activeInHierarchy());
  if (m == "activeSelf") return Value(o->activeSelf());
  if (m == "name") return Value(o->name());
  if (m == "tag") return Value(o->tag());
  if (m == "parent") return o->parent() ? Value(o->parent()->name()) : Value();
  if (m == "position") return roundedVec(o->position());
  if (m == "localPosition") return roundedVec(o->localPosition());
  if (m == "rotation") return Value(eulerDegrees(o->rotation()));
  if (m == "localRotation") return Value(eulerDegrees(o->localRotation()));
  if (m == "localScale") return roundedVec(o->localScale());
  if (m == "text") {
    if (auto* t = o->getComponent<Text>()) return Value(t->text);
  } else if (m == "color") {
    if (auto* t = o->getComponent<Text>()) return Value(t->color);
    if (auto* i = o->getComponent<Image>()) return Value(i->color);
  } else if (m == "interactable") {
    if (auto* b = o->getComponent<Button>()) return Value(b->interactable);
    if (auto* s = o->getComponent<Slider>()) return Value(s->interactable);
  } else if (m == "value") {
    if (auto* s = o->getComponent<Slider>()) return Value(s->value);
  } else if (m == "fill") {
    if (auto* i = o->getComponent<Image>()) return Value(i->fillAmount);
  } else if (m == "sprite") {
    if (auto* i = o->getComponent<Image>()) return i->sprite.empty() ? Value() : Value(i->sprite);
    return Value();
  } else if (m == "enabled") {
    if (Component* c = componentOf(ref)) return Value(c->enabled());
  }
  // A field of the referenced component (or of any component on the object that has it).
  if (Component* c = componentOf(ref))
    if (const FieldInfo* f = c->type().findField(m)) return f->get(c);
  for (const auto& c : o->components())
    if (const FieldInfo* f = c->type().findField(m)) return f->get(c.get());
  throw Failure{"\"" + o->path() + "\" has no " + m};
}

void Console::writeMember(const Value& ref, const std::string& m, const std::string& text) {
  Object* o = objectOf(ref);
  if (!o) throw Failure{"the reference is null"};
  auto asBool = [&]() {
    if (text == "true") return true;
    if (text == "false") return false;
    throw Failure{"expected true or false, got " + text};
  };
  auto asFloat = [&]() {
    double d;
    if (!parseNumber(text, d)) throw Failure{"expected a number, got " + text};
    return static_cast<float>(d);
  };
  auto asVec = [&]() {
    glm::vec3 v;
    std::string err;
    if (!parseFloats(Value(text), &v.x, 3, err)) throw Failure{err};
    return v;
  };
  if (m == "active" || m == "activeSelf") return o->setActive(asBool());
  if (m == "name") return o->setName(text);
  if (m == "tag") return o->setTag(text);
  if (m == "position") return o->setPosition(asVec());
  if (m == "localPosition") return o->setLocalPosition(asVec());
  if (m == "rotation") return o->setRotation(glm::quat(glm::radians(asVec())));
  if (m == "localRotation") return o->setLocalEulerAngles(asVec());
  if (m == "text")
    if (auto* t = o->getComponent<Text>()) return void(t->text = text);
  if (m == "interactable") {
    if (auto* b = o->getComponent<Button>()) return void(b->interactable = asBool());
    if (auto* s = o->getComponent<Slider>()) return void(s->interactable = asBool());
  }
  if (m == "value")  // as a player's drag: the change bindings run
    if (auto* s = o->getComponent<Slider>()) return s->SetValue(asFloat());
  if (m == "fill")
    if (auto* i = o->getComponent<Image>()) return i->SetFill(asFloat());
  if (m == "sprite")
    if (auto* i = o->getComponent<Image>()) return void(i->sprite = text == "null" ? "" : text);
  if (m == "enabled")
    if (Component* c = componentOf(ref)) return c->setEnabled(asBool());
  auto setField = [&](Component* c, const FieldInfo* f) {
    std::string err;
    if (!f->set(c, Value(text), err)) throw Failure{m + ": " + err};
  };
  if (Component* c = componentOf(ref))
    if (const FieldInfo* f = c->type().findField(m)) return setField(c, f);
  for (const auto& c : o->components())
    if (const FieldInfo* f = c->type().findField(m)) return setField(c.get(), f);
  throw Failure{"cannot set " + m + " of \"" + o->path() + "\""};
}

void Console::setPath(const std::string& path, const std::string& text) {
  Resolved r = resolvePath(path);
  if (!r.member.empty()) return writeMember(r.memberOf, r.member, text);
  if (!r.field) throw Failure{"cannot set " + path};
  Value v(text);
  if (r.field->kind == FieldKind::Ref || (r.index >= 0 && r.field->elementKind == FieldKind::Ref)) {
    v = text == "null" ? Value() : resolvePath(text).value;  // an object given as Type.field
  }
  std::string err;
  if (r.index >= 0) {
    Value list = r.field->get(r.owner);
    auto* items = std::get_if<ValueList>(&list.v);
    if (!items) throw Failure{path + " is not an array"};
    // Elements convert through the list's own codec: write the element as text (or ref).
    (*items)[static_cast<std::size_t>(r.index)] = v;
    if (!r.field->set(r.owner, list, err)) throw Failure{path + ": " + err};
    return;
  }
  if (!r.field->set(r.owner, v, err)) throw Failure{path + ": " + err};
}

Value Console::parseArgument(const std::string& text, const ParamInfo& p) {
  if (p.kind == FieldKind::Ref) {
    if (text == "null") return Value();
    if (text.find('.') == std::string::npos) {  // a bare type: its live instance
      std::string typeName = text;
      int ordinal = 1;
      if (auto hash = typeName.find('#'); hash != std::string::npos) {
        long long n;
        if (!parseInt(typeName.substr(hash + 1), n) || n < 1) throw Failure{"bad instance " + text};
        ordinal = static_cast<int>(n);
        typeName = typeName.substr(0, hash);
      }
      const TypeInfo* t = host_.engine().registry().find(typeName);
      if (!t) throw Failure{"unknown type " + typeName};
      Component* c = liveInstance(*t, ordinal);
      if (!c) throw Failure{"no " + text + " in the loaded scenes"};
      if (p.isObjectRef) return Value(ObjectHandle{c->object().handle()});
      return Value(ObjectHandle{c->handle()});
    }
    Value v = resolvePath(text).value;
    if (Object* o = objectOf(v)) {
      if (p.isObjectRef) return Value(ObjectHandle{o->handle()});
      if (p.refType && !componentOf(v))
        if (Component* c = o->getComponent(*p.refType)) return Value(ObjectHandle{c->handle()});
    }
    return v;
  }
  return Value(text);
}

std::string Console::callOperation(const std::vector<std::string>& w, std::size_t first) {
  if (w.size() <= first + 1) throw Failure{"usage: call Type.Operation [ARG...]"};
  const std::string& target = w[first + 1];
  auto dot = target.rfind('.');
  if (dot == std::string::npos) throw Failure{"call: expected Type.Operation"};
  std::string typeName = target.substr(0, dot);
  const std::string opName = target.substr(dot + 1);
  int ordinal = 1;
  if (auto hash = typeName.find('#'); hash != std::string::npos) {
    long long n;
    if (!parseInt(typeName.substr(hash + 1), n) || n < 1) throw Failure{"bad instance " + target};
    ordinal = static_cast<int>(n);
    typeName = typeName.substr(0, hash);
  }
  const TypeInfo* type = host_.engine().registry().find(typeName);
  if (!type) throw Failure{"unknown type " + typeName};
  const OpInfo* op = type->findOp(opName);
  if (!op) throw Failure{"unknown operation " + typeName + "." + opName};
  const std::size_t argc = w.size() - first - 2;
  if (argc != op->params.size())
    throw Failure{typeName + "." + opName + " takes " + std::to_string(op->params.size()) +
                  " argument(s), got " + std::to_string(argc)};
  std::vector<Value> args;
  for (std::size_t i = 0; i < argc; ++i)
    args.push_back(parseArgument(w[first + 2 + i], op->params[i]));
  Tracked* self = nullptr;
  if (!op->isStatic) {
    Component* c = liveInstance(*type, ordinal);
    if (!c) throw Failure{"no " + typeName + " in the loaded scenes"};
    self = c;
  }
  Value result;
  try {
    result = op->call(self, args);
  } catch (const CallError& e) {
    throw Failure{typeName + "." + opName + ": " + e.what()};
  } catch (const std::exception& e) {
    // A failing operation is the game's error, logged as the engine logs it; the script goes on.
    Engine::logFailure("operation", opName, static_cast<Component*>(self), e.what());
    return {};
  }
  return op->returnsValue ? formatValue(result) : std::string();
}

}  // namespace pk
