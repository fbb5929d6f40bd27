/*
 * Converts between keys and their text names, in both directions, from the same tables. Special
 * keys are searched in a list; letters, digits and function keys are computed from their offset in
 * a run of consecutive codes. Any name keyName gives is therefore read back by keyFromName as the
 * same key.
 */
#include "platform/input/key_names.h"

#include <array>

namespace pk {
namespace {

struct Named {
  Key key;
  std::string_view name;
};

constexpr std::array kNamed = {
    Named{Key::Space, "Space"},
    Named{Key::Return, "Return"},
    Named{Key::Escape, "Escape"},
    Named{Key::Backspace, "Backspace"},
    Named{Key::Tab, "Tab"},
    Named{Key::Left, "Left"},
    Named{Key::Right, "Right"},
    Named{Key::Up, "Up"},
    Named{Key::Down, "Down"},
    Named{Key::LeftCtrl, "LeftCtrl"},
    Named{Key::RightCtrl, "RightCtrl"},
    Named{Key::LeftShift, "LeftShift"},
    Named{Key::RightShift, "RightShift"},
    Named{Key::LeftAlt, "LeftAlt"},
    Named{Key::RightAlt, "RightAlt"},
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Num0 follows Num9 in the enum, so '0' sits last: index 9 gives 30 + 9 = 39.
constexpr std::string_view kDigits = "1234567890";  // HID order: 1..9 then 0
constexpr std::array<std::string_view, 12> kFunctionKeys = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (const Named& n : kNamed)
    if (n.name == name) return n.key;
  // The length test guards name[0] against an empty name and lets "F1" pass on to the function
  // keys. Matching is case-sensitive, so "a" finds nothing.
  if (name.size() == 1) {
    if (auto i = kLetters.find(name[0]); i != std::string_view::npos)
      return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(i));
    if (auto i = kDigits.find(name[0]); i != std::string_view::npos)
      return static_cast<Key>(static_cast<int>(Key::Num1) + static_cast<int>(i));
  }
  for (std::size_t i = 0; i < kFunctionKeys.size(); ++i)
    if (kFunctionKeys[i] == name)
      return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(i));
  return std::nullopt;
}

// The views point into string literals, so they stay valid for the whole run.
std::string_view keyName(Key key) {
  for (const Named& n : kNamed)
    if (n.key == key) return n.name;
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
    return kLetters.substr(static_cast<std::size_t>(k - static_cast<int>(Key::A)), 1);
  if (k >= static_cast<int>(Key::Num1) && k <= static_cast<int>(Key::Num0))
    return kDigits.substr(static_cast<std::size_t>(k - static_cast<int>(Key::Num1)), 1);
  if (k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F12))
    return kFunctionKeys[static_cast<std::size_t>(k - static_cast<int>(Key::F1))];
  // A key without a name yields an empty view, which keyFromName turns into no key.
  return {};
}

}  // namespace pk
