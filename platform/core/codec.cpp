/*
 * Turns scene JSON and runtime Values into typed fields. The converters return true with the
 * result in out, or false with a message in err; the text helpers parseDouble and colorFromText
 * return only the bool. Floating-point text goes through parseDouble, which parseFloats calls for
 * each number, and a colour written as numbers is wrapped in a Value so that it reuses
 * parseFloats. A failed parseFloats may already have overwritten part of out.
 */
#include "platform/core/codec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace pk {
namespace {

// The whole text must be one number apart from spaces at either end: " 1.5 " gives 1.5, while
// "1.5x" fails because the parse stops before the end. A leading plus is removed since from_chars
// does not accept one.
bool parseDouble(std::string_view s, double& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return false;
  if (s.front() == '+') s.remove_prefix(1);
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

bool Codec<int>::fromValue(const Value& v, int& out, std::string& err) {
  if (auto* i = v.as<int>()) return out = *i, true;
  if (auto* b = v.as<bool>()) return out = *b ? 1 : 0, true;
  double d;
  if (auto* s = v.as<std::string>()) {
    std::string_view sv = *s;
    // Text must be an integer from end to end, so "42" passes but "42.0" and " 42" do not. The
    // wider type lets 3000000000 parse and then fail the range test; x is read only once ec shows
    // it was set.
    long long x;
    auto res = std::from_chars(sv.data(), sv.data() + sv.size(), x);
    if (res.ec == std::errc() && res.ptr == sv.data() + sv.size() && x >= INT32_MIN &&
        x <= INT32_MAX)
      return out = static_cast<int>(x), true;
    return err = "expected an integer, got \"" + *s + "\"", false;
  }
  // The floor test turns down fractions and NaN; the range test must come before the cast, which
  // is undefined for a double that does not fit in int.
  if (v.toDouble(d) && std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX)
    return out = static_cast<int>(d), true;
  return err = std::string("expected an integer, got ") + valueKindName(v), false;
}

bool Codec<float>::fromValue(const Value& v, float& out, std::string& err) {
  double d;
  if (v.toDouble(d)) return out = static_cast<float>(d), true;
  if (auto* s = v.as<std::string>()) {
    if (parseDouble(*s, d)) return out = static_cast<float>(d), true;
    return err = "expected a number, got \"" + *s + "\"", false;
  }
  return err = std::string("expected a number, got ") + valueKindName(v), false;
}

bool Codec<std::string>::fromValue(const Value& v, std::string& out, std::string& err) {
  if (auto* s = v.as<std::string>()) return out = *s, true;
  if (v.isNull() || v.is<ValueList>() || v.is<ObjectHandle>())
    return err = std::string("expected a string, got ") + valueKindName(v), false;
  out = formatValue(v);
  return true;
}

bool parseFloats(const nlohmann::json& j, float* out, int n, std::string& err) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(n))
    return err = "expected an array of " + std::to_string(n) + " numbers", false;
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<std::size_t>(i)].is_number())
      return err = "expected an array of " + std::to_string(n) + " numbers", false;
    out[i] = j[static_cast<std::size_t>(i)].get<float>();
  }
  return true;
}

bool parseFloats(const Value& v, float* out, int n, std::string& err) {
  if (n == 2)
    if (auto* p = v.as<glm::vec2>()) return out[0] = p->x, out[1] = p->y, true;
  if (n == 3)
    if (auto* p = v.as<glm::vec3>()) return out[0] = p->x, out[1] = p->y, out[2] = p->z, true;
  if (auto* s = v.as<std::string>()) {
    std::string_view rest = *s;
    for (int i = 0; i < n; ++i) {
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
      // With "1, 2" and n 2, end is 1, leaving ", 2"; the next round skips the separators, finds
      // none after the 2 and takes all that is left.
      auto end = rest.find_first_of(" ,");
      double d;
      if (!parseDouble(rest.substr(0, end), d)) break;
      out[i] = static_cast<float>(d);
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
      // After the last number only separators may remain, so "1 2 3" is refused when n is 2.
      if (i == n - 1) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
        if (rest.empty()) return true;
      }
    }
  }
  if (auto* list = v.as<ValueList>(); list && list->size() == static_cast<std::size_t>(n)) {
    for (int i = 0; i < n; ++i) {
      double d;
      if (!(*list)[static_cast<std::size_t>(i)].toDouble(d)) goto bad;
      out[i] = static_cast<float>(d);
    }
    return true;
  }
bad:
  return err = "expected " + std::to_string(n) + " numbers as \"x y" + (n == 3 ? " z" : "") + "\"",
         false;
}

namespace {
bool colorFromText(std::string_view s, Color& out) {
  struct Named {
    const char* name;
    glm::vec4 rgba;
  };
  static const Named named[] = {
      {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"clear", {0, 0, 0, 0}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : named)
    if (s == n.name) return out.rgba = n.rgba, true;
  if (!s.empty() && s.front() == '#' && (s.size() == 7 || s.size() == 9)) {
    unsigned vals[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      // Both digits of a pair must be consumed: "#1g0000" fails as only the 1 is read. "#ff8000"
      // gives 255, 128, 0 and the preset alpha 255, so about 1, 0.5, 0, 1 after the division.
      auto res = std::from_chars(s.data() + 1 + 2 * i, s.data() + 3 + 2 * i, vals[i], 16);
      if (res.ec != std::errc() || res.ptr != s.data() + 3 + 2 * i) return false;
    }
    out.rgba = glm::vec4(vals[0], vals[1], vals[2], vals[3]) / 255.0f;
    return true;
  }
  float f[4] = {0, 0, 0, 1};
  std::string err;
  // Four numbers are tried first. With "1 0 0" that attempt fills f[0] to f[2] and fails on the
  // fourth, so f[3] keeps its 1 and the second attempt gives an opaque colour.
  if (parseFloats(Value(std::string(s)), f, 4, err) ||
      parseFloats(Value(std::string(s)), f, 3, err)) {
    out.rgba = glm::vec4(f[0], f[1], f[2], f[3]);
    return true;
  }
  return false;
}
}  // namespace

bool parseColor(const nlohmann::json& j, Color& out, std::string& err) {
  if (j.is_string()) {
    if (colorFromText(j.get<std::string>(), out)) return true;
    return err = "unknown colour \"" + j.get<std::string>() + "\"", false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float f[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return err = "expected colour numbers", false;
      f[i] = j[i].get<float>();
    }
    out.rgba = glm::vec4(f[0], f[1], f[2], f[3]);
    return true;
  }
  return err = "expected a colour: [r, g, b(, a)] or \"#rrggbb\"", false;
}

bool parseColor(const Value& v, Color& out, std::string& err) {
  if (auto* c = v.as<Color>()) return out = *c, true;
  if (auto* s = v.as<std::string>()) {
    if (colorFromText(*s, out)) return true;
    return err = "unknown colour \"" + *s + "\"", false;
  }
  return err = "expected a colour", false;
}

std::string detail::enumNameError(const std::string* given, std::span<const char* const> allowed) {
  std::string s = given ? "unknown name \"" + *given + "\"" : std::string("expected a name");
  s += "; allowed:";
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    s += i ? ", \"" : " \"";
    s += allowed[i];
    s += '"';
  }
  return s;
}

// Codec<Ref<T>>::fromValue static_casts the target after this test, so it has to pass first; a
// null type stands for Object.
bool refTargetMatches(Tracked* target, const TypeInfo* type) {
  if (!type) return dynamic_cast<Object*>(target) != nullptr;
  return type->isInstance(target);
}

}  // namespace pk
