/*
 * Keeps one key per action and the process-wide set that input reading consults. Every change to a
 * set goes through bind, which swaps keys so that they stay distinct.
 */
#include "platform/input/key_bindings.h"

namespace pk {
namespace {

// Both name lookups rely on this being in KeyAction order.
constexpr std::array<std::string_view, kKeyActionCount> kNames = {
    "Forward", "Back", "Left", "Right", "Jump", "Duck", "Action", "Pause"};

KeyBindings& activeBindings() {
  static KeyBindings bindings;
  return bindings;
}

}  // namespace

KeyBindings::KeyBindings()
    : keys_{Key::W, Key::S, Key::A, Key::D, Key::Space, Key::C, Key::E, Key::Escape} {}

bool KeyBindings::canBind(KeyAction action, Key key) const {
  if (key == Key::Escape) return action == KeyAction::Pause;
  // A swap hands over this action's old key, so only an action holding Escape needs the check
  // below.
  if (this->key(action) != Key::Escape) return true;
  for (std::size_t j = 0; j < keys_.size(); ++j)
    if (static_cast<KeyAction>(j) != action && keys_[j] == key) return false;
  return true;
}

std::optional<KeyAction> KeyBindings::bind(KeyAction action, Key key) {
  if (!canBind(action, key)) return std::nullopt;
  const auto i = static_cast<std::size_t>(action);
  std::optional<KeyAction> swapped;
  for (std::size_t j = 0; j < keys_.size(); ++j) {
    if (j != i && keys_[j] == key) {
      // Must run before keys_[i] is overwritten: binding Jump to E gives Action the old Space and
      // returns Action.
      keys_[j] = keys_[i];
      swapped = static_cast<KeyAction>(j);
    }
  }
  keys_[i] = key;
  // Empty also when the key was free or already this action's own.
  return swapped;
}

const KeyBindings& KeyBindings::active() { return activeBindings(); }
void KeyBindings::setActive(const KeyBindings& bindings) { activeBindings() = bindings; }

std::string_view keyActionName(KeyAction action) {
  return kNames[static_cast<std::size_t>(action)];
}

std::optional<KeyAction> keyActionFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyAction>(i);
  return std::nullopt;
}

}  // namespace pk
