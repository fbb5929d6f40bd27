#pragma once
// The Controls panel of the settings: the keyboard's keys for the runner's moves and the pause
// (press a key to bind it; a key another move has is swapped; reset brings the defaults back;
// Escape stays the back key beside the pause key, and cancels a wait for another move's key),
// the mouse look's sensitivity and inverted up/down, when the on-screen controls show, music and
// effects volumes beside the master one, fullscreen and vsync. Every choice is stored and applies
// at once; the next start reads it back (applyStoredControls).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class ControlsScript : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Text>> KeyLabels;  // one per move, in KeyAction order
  pk::Ref<pk::Text> Hint;                    // what the panel waits for
  pk::Ref<pk::Slider> MusicSlider;
  pk::Ref<pk::Slider> EffectsSlider;
  pk::Ref<pk::Slider> SensitivitySlider;
  pk::Ref<pk::Text> InvertLabel;
  pk::Ref<pk::Text> TouchLabel;
  pk::Ref<pk::Text> FullscreenLabel;
  pk::Ref<pk::Text> VsyncLabel;
  pk::Ref<pk::Button> VsyncButton;  // not the player's where the platform paces the frames
  // The panel's close button: Escape does not close the panel while a key is awaited, it cancels.
  pk::Ref<pk::Button> DoneButton;
  int waitingFor = -1;  // the move whose new key is awaited, or -1

  void onEnable() override;
  void update() override;

  void Rebind(int action);                               // the next key pressed becomes that move's
  void BindKey(int action, const std::string& keyName);  // at once (scripts, tests)
  void ResetKeys();
  void SetMusicVolume(float value);
  void SetEffectsVolume(float value);
  void SetLookSensitivity(float value);  // slider 0..1 onto the sensitivity range
  void ToggleInvertY();
  void CycleTouchControls();  // automatic, always, never
  void ToggleFullscreen();
  void ToggleVsync();

  static void describe(pk::TypeBuilder<ControlsScript>& t);

 private:
  void show();
  std::string refusal_;  // why the last key was not taken, shown until the next choice
};
