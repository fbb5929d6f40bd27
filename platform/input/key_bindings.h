#pragma once
// The keyboard keys a player has chosen for the runner's moves and the pause (the back key of
// the menus too). One key per move; binding a key that another move has swaps the two, so no key
// ever does two things and no move is left without one. The arrow keys always run and either Ctrl
// always ducks, beside whatever is bound.
//
// Escape is the back key of every screen, whatever is bound (a phone's back key arrives as
// Escape): the pause key, when rebound, pauses beside it. So no other move may have Escape, and a
// swap never hands it to one.
#include <array>
#include <optional>
#include <string_view>

#include "platform/input/input_state.h"

namespace pk {

enum class KeyAction : std::uint8_t { Forward, Back, Left, Right, Jump, Duck, Action, Pause };
inline constexpr std::size_t kKeyActionCount = 8;

class KeyBindings {
 public:
  KeyBindings();  // the defaults: W S A D, Space, C, E, Escape

  Key key(KeyAction action) const { return keys_[static_cast<std::size_t>(action)]; }
  // Binds `key` to `action`; the move that had it (if any) takes `action`'s old key. Returns
  // that other move. Does nothing when canBind says no.
  std::optional<KeyAction> bind(KeyAction action, Key key);
  // False for Escape on any move but the pause, and for a taken key while the pause still has
  // Escape (the swap would give Escape away).
  bool canBind(KeyAction action, Key key) const;
  bool operator==(const KeyBindings&) const = default;

  // The bindings the game reads (the defaults until the launcher installs the stored ones).
  static const KeyBindings& active();
  static void setActive(const KeyBindings& bindings);

 private:
  std::array<Key, kKeyActionCount> keys_;
};

// "Forward", "Back", "Left", "Right", "Jump", "Duck", "Action", "Pause".
std::string_view keyActionName(KeyAction action);
std::optional<KeyAction> keyActionFromName(std::string_view name);

}  // namespace pk
