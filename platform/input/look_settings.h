#pragma once
// How the mouse (and a drag) turns a camera: the player's sensitivity and whether up and down
// are swapped. Read where a pointer's movement becomes a turn: the "Mouse X/Y" axes and the
// range's aim.
namespace pk {

struct LookSettings {
  float sensitivity = 1.0f;  // times the game's own rate; 0.2 to 3
  bool invertY = false;

  static constexpr float kMinSensitivity = 0.2f;
  static constexpr float kMaxSensitivity = 3.0f;

  static LookSettings& active() {
    static LookSettings settings;
    return settings;
  }
};

}  // namespace pk
