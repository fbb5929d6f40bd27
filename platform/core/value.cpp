/*
 * Turns a Value into a number, into text or into the name of its kind. Text comes from one visitor
 * that appends to a shared string and calls itself for vector parts, colour channels and list
 * items, so nested values print by the same rules as single ones.
 */
#include "platform/core/value.h"

#include <charconv>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace pk {
namespace {
template <class F>
void appendNumber(std::string& out, F x) {
  char buf[64];
  // The longest shortest-form double takes 24 characters, so the buffer can't run out and the
  // result needs no error check.
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, res.ptr);
}
}  // namespace

bool Value::toDouble(double& out) const {
  // The comma assigns first and then yields true; for a kind that isn't numeric `out` stays
  // untouched.
  if (auto* b = as<bool>()) return out = *b ? 1.0 : 0.0, true;
  if (auto* i = as<int>()) return out = *i, true;
  if (auto* f = as<float>()) return out = *f, true;
  if (auto* d = as<double>()) return out = *d, true;
  return false;
}

std::string formatValue(const Value& value) {
  std::string out;
  struct Visitor {
    std::string& out;
    void operator()(std::monostate) { out += "null"; }
    void operator()(bool b) { out += b ? "true" : "false"; }
    void operator()(int i) { appendNumber(out, i); }
    void operator()(float f) {
      // Negative zero compares equal to zero, so this replaces it with positive zero.
      if (f == 0.0f) f = 0.0f;  // no "-0"
      appendNumber(out, f);
    }
    void operator()(double d) {
      if (d == 0.0) d = 0.0;
      appendNumber(out, d);
    }
    void operator()(const std::string& s) { out += s; }
    void operator()(const glm::vec2& v) { (*this)(v.x), out += ' ', (*this)(v.y); }
    void operator()(const glm::vec3& v) {
      (*this)(v.x), out += ' ', (*this)(v.y), out += ' ', (*this)(v.z);
    }
    void operator()(const Color& c) {
      (*this)(c.rgba.r), out += ' ', (*this)(c.rgba.g), out += ' ', (*this)(c.rgba.b), out += ' ',
          (*this)(c.rgba.a);
    }
    void operator()(const ObjectHandle& h) {
      // A reference prints its object's name.
      Tracked* t = HandleTable::get(h.handle);
      // A handle whose target is gone prints like an empty one.
      if (!t)
        out += "null";
      else if (auto* o = dynamic_cast<Object*>(t))
        out += o->name();
      else
        out += static_cast<Component*>(t)->object().name();
    }
    void operator()(const ValueList& list) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        // Nested lists get no brackets: {1, {2, 3}} prints "1, 2, 3".
        std::visit(*this, list[i].v);
      }
    }
  };
  std::visit(Visitor{out}, value.v);
  return out;
}

const char* valueKindName(const Value& value) {
  // Must follow the order of the alternatives in Value::Storage, since index() picks the name: a
  // float is alternative 3.
  static const char* names[] = {"null", "bool", "int",   "float",     "double", "string",
                                "vec2", "vec3", "color", "reference", "list"};
  return names[value.v.index()];
}

}  // namespace pk
