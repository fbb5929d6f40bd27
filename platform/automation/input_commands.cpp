// input: what a player's keyboard, mouse, finger and gamepad do, and the window's focus, fed to
// the game as the window's event pump feeds them. The next frames read it.
#include <array>

#include "platform/automation/console_commands.h"
#include "platform/automation/console_numbers.h"
#include "platform/input/key_names.h"

namespace pk {
namespace {

constexpr const char* kUsage =
    "usage: input key NAME down|up | input touch X Y down|move|up | input mouse X Y [down|up] | "
    "input pad BUTTON down|up | input stick left|right X Y | input focus lost|back";

struct NamedButton {
  std::string_view name;
  GamepadButton button;
};
constexpr std::array kPadButtons = {
    NamedButton{"South", GamepadButton::South},
    NamedButton{"East", GamepadButton::East},
    NamedButton{"West", GamepadButton::West},
    NamedButton{"North", GamepadButton::North},
    NamedButton{"Back", GamepadButton::Back},
    NamedButton{"Start", GamepadButton::Start},
    NamedButton{"DpadUp", GamepadButton::DpadUp},
    NamedButton{"DpadDown", GamepadButton::DpadDown},
    NamedButton{"DpadLeft", GamepadButton::DpadLeft},
    NamedButton{"DpadRight", GamepadButton::DpadRight},
};

bool downOrUp(const std::string& word, const std::string& what) {
  if (word == "down") return true;
  if (word == "up") return false;
  throw ConsoleError{"input " + what + ": expected down or up, got \"" + word + "\""};
}

// A point on the screen in pixels (the headless screen is 1280x720).
glm::vec2 point(const Words& w, const std::string& what) {
  const std::string command = "input " + what;
  return {static_cast<float>(wholeNumberArgument(command, "X", w[2], 0, 7680)),
          static_cast<float>(wholeNumberArgument(command, "Y", w[3], 0, 4320))};
}

// A stick's push along one axis, -1 to 1.
float stickValue(const std::string& word, const std::string& name) {
  double v = 0.0;
  if (!parseDecimal(word, v) || !(v >= -1.0 && v <= 1.0))
    throw ConsoleError{"input stick: " + name + " must be a number from -1 to 1, got " + word};
  return static_cast<float>(v);
}

}  // namespace

void runInput(ConsoleSession& s, const Words& w) {
  InputState& in = s.input;
  const std::string& what = w[1];
  if (what == "key" && w.size() == 4) {
    const auto key = keyFromName(w[2]);
    if (!key) throw ConsoleError{"input key: no key is called \"" + w[2] + "\""};
    in.key(*key, downOrUp(w[3], "key"));
  } else if (what == "touch" && w.size() == 5) {
    in.pointerMoved(point(w, "touch"));
    if (w[4] != "move") in.pointerButton(PointerButton::Primary, downOrUp(w[4], "touch"));
    in.touched();
  } else if (what == "mouse" && (w.size() == 4 || w.size() == 5)) {
    in.pointerMoved(point(w, "mouse"));
    if (w.size() == 5) in.pointerButton(PointerButton::Primary, downOrUp(w[4], "mouse"));
    in.mouseUsed();
  } else if (what == "pad" && w.size() == 4) {
    const NamedButton* found = nullptr;
    for (const NamedButton& b : kPadButtons)
      if (b.name == w[2]) found = &b;
    if (!found) throw ConsoleError{"input pad: no gamepad button is called \"" + w[2] + "\""};
    in.gamepadButton(found->button, downOrUp(w[3], "pad"));
  } else if (what == "stick" && w.size() == 5 && (w[2] == "left" || w[2] == "right")) {
    // x right, y up, as a pad's stick reads once the window has turned SDL's y-down round
    const glm::vec2 v{stickValue(w[3], "X"), stickValue(w[4], "Y")};
    if (w[2] == "left")
      in.gamepadStick(v);
    else
      in.gamepadRightStick(v);
  } else if (what == "focus" && w.size() == 3 && (w[2] == "lost" || w[2] == "back")) {
    in.windowFocusLost(w[2] == "lost");
  } else {
    throw ConsoleError{kUsage};
  }
  s.inputScripted = true;
}

}  // namespace pk
