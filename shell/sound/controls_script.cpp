/*
 * Lets the player change keys, look, touch controls, volumes and display settings, applying each
 * choice to the running platform and writing it to the store. Rebinding spans several frames:
 * Rebind puts the move in waitingFor, update watches for a key, and BindKey takes or refuses it
 * and ends the wait. The labels are redrawn by show from the live settings, with refusal_ carrying
 * the reason for a refused key into the hint.
 */
#include "shell/sound/controls_script.h"

#include <algorithm>
#include <cmath>

#include "platform/app/application.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/input/key_names.h"
#include "platform/input/look_settings.h"
#include "platform/store/prefs.h"
#include "platform/ui/play_controls.h"
#include "shell/progress/store_keys.h"

namespace {

// Indexed by the touch mode's number in show, so the order must match TouchControlsMode.
// CycleTouchControls also counts on there being three.
constexpr const char* kTouchNames[] = {"Automatic", "Always", "Never"};

// The inverse of the mapping in SetLookSensitivity: a sensitivity halfway between the limits gives
// 0.5. One outside the limits puts the slider at the nearer end.
float sliderFromSensitivity(float s) {
  using L = pk::LookSettings;
  return std::clamp((s - L::kMinSensitivity) / (L::kMaxSensitivity - L::kMinSensitivity), 0.0f,
                    1.0f);
}

void setText(const pk::Ref<pk::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Writes every action, since binding one key can swap another action's. Both sides are stored as
// names, so they do not depend on the enums' numbering.
void storeBindings(const pk::KeyBindings& b) {
  for (std::size_t i = 0; i < pk::kKeyActionCount; ++i) {
    const auto action = static_cast<pk::KeyAction>(i);
    pk::Prefs::setString(store_keys::keyBinding(pk::keyActionName(action)),
                         std::string(pk::keyName(b.key(action))));
  }
}

}  // namespace

void ControlsScript::onEnable() {
  // A wait or refusal left from an earlier opening must not carry over, or the next key pressed
  // would be bound unasked.
  waitingFor = -1;
  refusal_.clear();
  // Without notifying: showing the stored values is no change of them.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(store_keys::read(store_keys::kMusicVolume));
  if (EffectsSlider)
    EffectsSlider->SetValueWithoutNotify(store_keys::read(store_keys::kEffectsVolume));
  if (SensitivitySlider)
    SensitivitySlider->SetValueWithoutNotify(
        sliderFromSensitivity(pk::LookSettings::active().sensitivity));
  show();
}

void ControlsScript::update() {
  if (waitingFor < 0) return;
  const pk::InputState& in = pk::Input::state();
  // Escape is the pause's own key (it pauses whatever else is bound); for any other move it
  // leaves the key as it was, as the pad's back button does for every move.
  const bool escape =
      in.keyPressed(pk::Key::Escape) && waitingFor != static_cast<int>(pk::KeyAction::Pause);
  // Tested before the key scan, so that an Escape meant to cancel is not also offered as the new
  // key.
  if (escape || in.gamepadPressed(pk::GamepadButton::East)) {
    waitingFor = -1;
    refusal_.clear();
    show();
    return;
  }
  // The keys a player can bind are the named ones; the first pressed this frame is taken.
  for (int k = 1; k < static_cast<int>(pk::kKeyCount); ++k) {
    const auto key = static_cast<pk::Key>(k);
    // A key without a name is skipped because BindKey looks the key up by name and the store keeps
    // that name. If two are pressed in the same frame, the lower key number wins.
    if (!in.keyPressed(key) || pk::keyName(key).empty()) continue;
    BindKey(waitingFor, std::string(pk::keyName(key)));
    return;
  }
}

// Only starts the wait; update does the rest. Called again during a wait, it moves the wait to the
// new action, while a number out of range leaves the current wait alone.
void ControlsScript::Rebind(int action) {
  if (action < 0 || action >= static_cast<int>(pk::kKeyActionCount)) {
    pk::Log::warning("ControlsScript: no move " + std::to_string(action) + " to bind");
    return;
  }
  waitingFor = action;
  refusal_.clear();
  show();
}

void ControlsScript::BindKey(int action, const std::string& keyName) {
  const auto key = pk::keyFromName(keyName);
  if (action < 0 || action >= static_cast<int>(pk::kKeyActionCount) || !key) {
    pk::Log::warning("ControlsScript: cannot bind \"" + keyName + "\" to move " +
                     std::to_string(action));
    return;
  }
  // Works on a copy, so a refused key leaves the active bindings untouched.
  pk::KeyBindings b = pk::KeyBindings::active();
  const auto move = static_cast<pk::KeyAction>(action);
  if (!b.canBind(move, *key)) {
    // Escape is the back key; and while the pause has it, a swap would hand it to another move.
    refusal_ = *key == pk::Key::Escape ? "Escape is the back key; pick another"
                                       : keyName + " is taken; pick a free key for " +
                                             std::string(pk::keyActionName(move));
    waitingFor = -1;
    show();
    return;
  }
  refusal_.clear();
  // The changed copy becomes active before it is stored, and waitingFor is cleared before show,
  // which would otherwise still draw "..." for this move.
  b.bind(move, *key);
  pk::KeyBindings::setActive(b);
  storeBindings(b);
  waitingFor = -1;
  show();
}

void ControlsScript::ResetKeys() {
  refusal_.clear();
  // A newly made KeyBindings holds the defaults. They are written over the stored names, so the
  // next start does not bring the old keys back.
  pk::KeyBindings::setActive(pk::KeyBindings{});
  storeBindings(pk::KeyBindings{});
  waitingFor = -1;
  show();
}

void ControlsScript::SetMusicVolume(float value) {
  // Finiteness is checked first because clamp passes NaN through. So 1.4 becomes 1, and NaN or
  // either infinity also becomes 1.
  value = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 1.0f);
  pk::Audio::setGroupVolume(pk::AudioGroup::Music, value);
  pk::Prefs::setFloat(store_keys::kMusicVolume.name, value);
}

void ControlsScript::SetEffectsVolume(float value) {
  value = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 1.0f);
  pk::Audio::setGroupVolume(pk::AudioGroup::Effects, value);
  pk::Prefs::setFloat(store_keys::kEffectsVolume.name, value);
}

void ControlsScript::SetLookSensitivity(float value) {
  using L = pk::LookSettings;
  value = std::clamp(std::isfinite(value) ? value : 0.5f, 0.0f, 1.0f);
  // A slider value of 0.25 gives a sensitivity a quarter of the way from minimum to maximum. The
  // store gets this sensitivity, not the slider position.
  const float s = L::kMinSensitivity + value * (L::kMaxSensitivity - L::kMinSensitivity);
  L::active().sensitivity = s;
  pk::Prefs::setFloat(store_keys::kLookSensitivity.name, s);
}

void ControlsScript::ToggleInvertY() {
  // Held by reference, so the flip reaches the live settings that show reads.
  auto& look = pk::LookSettings::active();
  look.invertY = !look.invertY;
  pk::Prefs::setInt(store_keys::kInvertY.name, look.invertY ? 1 : 0);
  show();
}

void ControlsScript::CycleTouchControls() {
  // Steps 0, 1, 2 and back to 0: from Never, (2 + 1) % 3 gives 0, Automatic.
  const int next = (static_cast<int>(pk::PlayControls::touchMode()) + 1) % 3;
  pk::PlayControls::setTouchMode(static_cast<pk::TouchControlsMode>(next));
  pk::Prefs::setInt(store_keys::kTouchControls.name, next);
  show();
}

void ControlsScript::ToggleFullscreen() {
  pk::Application::setFullscreen(!pk::Application::fullscreen());
  // The state is read back after the request, so the store keeps what the platform reports even if
  // the switch did not happen.
  pk::Prefs::setInt(store_keys::kFullscreen.name, pk::Application::fullscreen() ? 1 : 0);
  show();
}

void ControlsScript::ToggleVsync() {
  // Where the display paces the frames the toggle would change nothing but its label (and the
  // stored choice); it stays on.
  if (pk::Application::pacedByDisplay()) return show();
  pk::Application::setVsync(!pk::Application::vsync());
  pk::Prefs::setInt(store_keys::kVsync.name, pk::Application::vsync() ? 1 : 0);
  show();
}

void ControlsScript::show() {
  const pk::KeyBindings& b = pk::KeyBindings::active();
  // Bounded by both counts, so a panel with fewer or more labels than there are actions is never
  // indexed past either end.
  for (std::size_t i = 0; i < KeyLabels.size() && i < pk::kKeyActionCount; ++i)
    setText(KeyLabels[i], static_cast<int>(i) == waitingFor
                              ? std::string("...")
                              : std::string(pk::keyName(b.key(static_cast<pk::KeyAction>(i)))));
  // A wait takes precedence over a refusal, and a refusal over the standing instruction.
  setText(Hint, waitingFor >= 0
                    ? "Press a key for " +
                          std::string(pk::keyActionName(static_cast<pk::KeyAction>(waitingFor)))
                : !refusal_.empty() ? refusal_
                                    : std::string("Pick a move, then press its new key"));
  // The back key would close the panel before the wait saw Escape.
  if (DoneButton) DoneButton->backKey = waitingFor < 0;
  setText(InvertLabel, pk::LookSettings::active().invertY ? "Invert Y: On" : "Invert Y: Off");
  setText(TouchLabel,
          std::string("Touch: ") + kTouchNames[static_cast<int>(pk::PlayControls::touchMode())]);
  setText(FullscreenLabel, pk::Application::fullscreen() ? "Fullscreen: On" : "Fullscreen: Off");
  setText(VsyncLabel, pk::Application::vsync() ? "VSync: On" : "VSync: Off");
  if (VsyncButton) VsyncButton->interactable = !pk::Application::pacedByDisplay();
}

void ControlsScript::describe(pk::TypeBuilder<ControlsScript>& t) {
  t.field("KeyLabels", &ControlsScript::KeyLabels)
      .field("Hint", &ControlsScript::Hint)
      .field("MusicSlider", &ControlsScript::MusicSlider)
      .field("EffectsSlider", &ControlsScript::EffectsSlider)
      .field("SensitivitySlider", &ControlsScript::SensitivitySlider)
      .field("InvertLabel", &ControlsScript::InvertLabel)
      .field("TouchLabel", &ControlsScript::TouchLabel)
      .field("FullscreenLabel", &ControlsScript::FullscreenLabel)
      .field("VsyncLabel", &ControlsScript::VsyncLabel)
      .field("VsyncButton", &ControlsScript::VsyncButton)
      .field("DoneButton", &ControlsScript::DoneButton)
      .field("waitingFor", &ControlsScript::waitingFor)
      .op("Rebind", &ControlsScript::Rebind)
      .op("BindKey", &ControlsScript::BindKey)
      .op("ResetKeys", &ControlsScript::ResetKeys)
      .op("SetMusicVolume", &ControlsScript::SetMusicVolume)
      .op("SetEffectsVolume", &ControlsScript::SetEffectsVolume)
      .op("SetLookSensitivity", &ControlsScript::SetLookSensitivity)
      .op("ToggleInvertY", &ControlsScript::ToggleInvertY)
      .op("CycleTouchControls", &ControlsScript::CycleTouchControls)
      .op("ToggleFullscreen", &ControlsScript::ToggleFullscreen)
      .op("ToggleVsync", &ControlsScript::ToggleVsync);
}
