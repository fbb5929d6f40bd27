#pragma once
// The game's one visual style: palette, button looks, corner radii, spacing and font sizes, all
// at the 1280x720 reference resolution (multiply by uiScale). Plain data, no GL: headless code
// and the layout code use the same numbers the renderer draws with.
#include <glm/vec4.hpp>

namespace pk::style {

constexpr glm::vec4 rgb(unsigned hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
          alpha};
}

// ---- palette
inline constexpr glm::vec4 kPrimary = rgb(0xFF8A1F);  // the call to action (Play)
inline constexpr glm::vec4 kPrimaryDark = rgb(0xE0640A);
inline constexpr glm::vec4 kSecondary = rgb(0x3FA9F5);  // ordinary buttons
inline constexpr glm::vec4 kSecondaryDark = rgb(0x1E7FD0);
inline constexpr glm::vec4 kAccent = rgb(0xFFC93C);  // coins, stars, highlights
inline constexpr glm::vec4 kAccentDark = rgb(0xE09A12);
inline constexpr glm::vec4 kSuccess = rgb(0x3DD16B);
inline constexpr glm::vec4 kSuccessDark = rgb(0x22A54C);
inline constexpr glm::vec4 kDanger = rgb(0xFF4D5E);
inline constexpr glm::vec4 kDangerDark = rgb(0xD12B3E);
inline constexpr glm::vec4 kPanel = rgb(0xFFFFFF, 0.96f);      // cards and dialogs
inline constexpr glm::vec4 kPanelDark = rgb(0x1D2740, 0.78f);  // pills and HUD plates on the scene
inline constexpr glm::vec4 kScrim = rgb(0x0D1426, 0.55f);      // behind dialogs
inline constexpr glm::vec4 kText = rgb(0x24324D);              // on light surfaces
inline constexpr glm::vec4 kTextMuted = rgb(0x6B7A93);
inline constexpr glm::vec4 kTextOnColor = rgb(0xFFFFFF);  // on buttons and dark plates
inline constexpr glm::vec4 kDisabled = rgb(0xB7C0CE);
inline constexpr glm::vec4 kDisabledDark = rgb(0x8E98A8);
inline constexpr glm::vec4 kOutline = rgb(0x14213D, 0.18f);
inline constexpr glm::vec4 kShadow = rgb(0x0D1426, 0.28f);

// ---- geometry (reference pixels)
inline constexpr float kRadiusSmall = 10.0f;
inline constexpr float kRadius = 18.0f;
inline constexpr float kRadiusLarge = 28.0f;
inline constexpr float kSpacing = 16.0f;
inline constexpr float kSpacingSmall = 8.0f;
inline constexpr float kSpacingLarge = 32.0f;
inline constexpr float kButtonLip = 6.0f;  // the darker edge under a raised button
inline constexpr float kButtonHeight = 72.0f;
inline constexpr float kIconButtonSize = 72.0f;
inline constexpr float kBorder = 3.0f;

// ---- font sizes (pixel height)
inline constexpr float kFontTitle = 84.0f;
inline constexpr float kFontHeading = 44.0f;
inline constexpr float kFontButton = 36.0f;
inline constexpr float kFontBody = 26.0f;
inline constexpr float kFontSmall = 20.0f;

enum class ButtonTone { Primary, Secondary, Accent, Success, Danger };
enum class ButtonState { Normal, Hover, Pressed, Disabled };

struct ButtonLook {
  glm::vec4 top;     // face gradient, top
  glm::vec4 bottom;  // face gradient, bottom
  glm::vec4 lip;     // the edge showing below the face
  glm::vec4 text;
  float lipHeight;  // how far the face sits above its lip
  float shadowBlur;
};

constexpr glm::vec4 lighten(glm::vec4 c, float t) {
  return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}
constexpr glm::vec4 darken(glm::vec4 c, float t) {
  return {c.r * (1.0f - t), c.g * (1.0f - t), c.b * (1.0f - t), c.a};
}

constexpr ButtonLook buttonLook(ButtonTone tone, ButtonState state) {
  glm::vec4 face = kSecondary, edge = kSecondaryDark;
  switch (tone) {
    case ButtonTone::Primary:
      face = kPrimary;
      edge = kPrimaryDark;
      break;
    case ButtonTone::Secondary:
      break;
    case ButtonTone::Accent:
      face = kAccent;
      edge = kAccentDark;
      break;
    case ButtonTone::Success:
      face = kSuccess;
      edge = kSuccessDark;
      break;
    case ButtonTone::Danger:
      face = kDanger;
      edge = kDangerDark;
      break;
  }
  switch (state) {
    case ButtonState::Normal:
      return {lighten(face, 0.12f), face, edge, kTextOnColor, kButtonLip, 10.0f};
    case ButtonState::Hover:
      return {lighten(face, 0.25f), lighten(face, 0.08f), edge, kTextOnColor, kButtonLip, 14.0f};
    case ButtonState::Pressed:
      return {face, darken(face, 0.06f), edge, kTextOnColor, kButtonLip * 0.33f, 4.0f};
    case ButtonState::Disabled:
      return {kDisabled, kDisabled, kDisabledDark, lighten(kDisabled, 0.6f), kButtonLip, 0.0f};
  }
  return {face, face, edge, kTextOnColor, kButtonLip, 10.0f};
}

}  // namespace pk::style
