#pragma once
// Button: a tap runs its bindings in order. A tap reaches a button only while it is enabled,
// interactable and its object is active in the hierarchy.
//
// The back key (Escape, a gamepad's east button) is a tap on the topmost shown button marked
// `backKey`, unless a full-screen panel (a dialog's scrim, a loading panel) covers it first, in
// which case nothing happens. So each screen marks its own way back (the character screen's
// Back, the level grid's Modes), each dialog or panel marks what closes it (No, OK, Close),
// and the one on top answers: a dialog closes before its screen goes back. A level marks its
// pause button, and its pause panel the button that resumes play.
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/signal.h"

namespace pk {

// A button's face in the visual style: a tone, or none at all (a link, or a tap area whose own
// image is what shows).
enum class ButtonStyle : unsigned char { Secondary, Primary, Accent, Success, Danger, Link, None };
template <>
struct EnumNames<ButtonStyle> {
  static constexpr EnumName<ButtonStyle> table[] = {
      {ButtonStyle::Secondary, "secondary"}, {ButtonStyle::Primary, "primary"},
      {ButtonStyle::Accent, "accent"},       {ButtonStyle::Success, "success"},
      {ButtonStyle::Danger, "danger"},       {ButtonStyle::Link, "link"},
      {ButtonStyle::None, "none"},
  };
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  ButtonStyle style = ButtonStyle::Secondary;
  bool backKey = false;  // the back key (Escape) taps this button while it is the topmost one

  bool canBeClicked() const { return interactable && isActiveAndEnabled(); }
  // What a player's tap does; false (and nothing runs) when the button cannot be clicked.
  bool click();
  // Every button's tap, before its bindings run (the game's click sound listens).
  static Signal<Button&>& clicked() {
    static Signal<Button&> signal;
    return signal;
  }
  void SetInteractable(bool value) { interactable = value; }

  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("style", &Button::style)
        .field("backKey", &Button::backKey)
        .op("SetInteractable", &Button::SetInteractable);
  }
};

}  // namespace pk
