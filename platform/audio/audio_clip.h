/*
 * Carries a clip name between JSON, Value and the component field, checking it against the audio
 * library on the way in. Both readers take null as no clip and check a name before storing it, so
 * a refused name leaves the previous one in place.
 */
#pragma once
// AudioClip: a clip of the library by name, as scene data ("clip": "jump"). A name the library
// does not have fails the scene load.
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/codec.h"

namespace pk {

struct AudioClip {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

template <>
struct Codec<AudioClip> {
  static constexpr FieldKind kind = FieldKind::String;
  static bool check(const std::string& name, std::string& err) {
    // Without a loaded library each name is accepted, so the library has to be loaded before the
    // scene for an unknown name to be caught.
    if (name.empty() || !Audio::hasLibrary() || Audio::hasClip(name)) return true;
    err = "unknown audio clip \"" + name + "\"";
    return false;
  }
  static bool fromJson(const nlohmann::json& j, AudioClip& out, LoadContext&, std::string& err) {
    if (j.is_null()) return out.name.clear(), true;
    if (!j.is_string()) return err = "expected a clip name", false;
    if (!check(j.get<std::string>(), err)) return false;
    out.name = j.get<std::string>();
    return true;
  }
  static Value toValue(const AudioClip& c) { return c.name.empty() ? Value() : Value(c.name); }
  static bool fromValue(const Value& v, AudioClip& out, std::string& err) {
    if (v.isNull()) return out.name.clear(), true;
    auto* s = v.as<std::string>();
    if (!s) return err = "expected a clip name", false;
    // The text "null" clears the clip here as well; fromJson() treats it as an ordinary name.
    if (*s == "null") return out.name.clear(), true;
    if (!check(*s, err)) return false;
    out.name = *s;
    return true;
  }
  static void remap(AudioClip&, const Remapper&) {}
};

}  // namespace pk
