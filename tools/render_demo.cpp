// Shows the game's look: a small obstacle course with a runner, under the main-menu overlay.
// `render_demo --screenshot out.png` writes one frame and exits.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/ui_scale.h"
#include "platform/render/ui_style.h"
#include "platform/render/window.h"

namespace {

using namespace pk;
namespace st = pk::style;

// The product applies scale first, then rotation, then translation, so a shape is sized and turned
// about its own origin before it is moved. The angles come in degrees and glm's quaternion
// constructor needs radians.
glm::mat4 trs(glm::vec3 pos, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), pos);
  m *= glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
  return glm::scale(m, scale);
}

// Fills an RGBA buffer with a two-tone checkerboard. 48 is even, so the last tile of a row or
// column differs from the first and the pattern continues without a seam when the texture repeats.
TextureId makeGroundTexture(Renderer& r) {
  constexpr int kSize = 512, kTiles = 48;
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  const glm::vec4 a = st::rgb(0x8FD16A), b = st::rgb(0x7FC45C);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Multiplying before the integer division spreads 48 tiles over 512 pixels, which don't
      // divide evenly: x = 10 gives 480 / 512 = 0 and x = 11 gives 528 / 512 = 1, so tiles are 10
      // or 11 pixels wide.
      const bool odd = ((x * kTiles / kSize) + (y * kTiles / kSize)) % 2 != 0;
      const glm::vec4 c = odd ? a : b;
      std::uint8_t* p = &px[(y * kSize + x) * 4];
      for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(c[i] * 255.0f);
      p[3] = 255;
    }
  }
  return r.createTexture(kSize, kSize, px.data(), {true, true});
}

// The names are resolved by the member initialisers, so building one of these before the frame
// loop spares a lookup by name in each frame.
struct Sprites {
  SpriteId coin = spriteByName("coin"), play = spriteByName("play"), gear = spriteByName("gear");
  SpriteId gift = spriteByName("gift"), video = spriteByName("video"), star = spriteByName("star");
  SpriteId lock = spriteByName("lock"), home = spriteByName("home"), heart = spriteByName("heart");
  SpriteId bolt = spriteByName("bolt"), left = spriteByName("arrow_left"),
           right = spriteByName("arrow_right");
};

// Rebuilds the whole list on each call, which is why it clears first: otherwise shapes would pile
// up frame after frame. Only the runner's limbs depend on t.
void buildScene(SceneDrawList& s, TextureId ground, float t) {
  s.clear();
  s.camera.position = {-6.5f, 4.2f, 11.0f};
  s.camera.rotation = glm::quat(glm::radians(glm::vec3(-14.0f, -28.0f, 0.0f)));
  s.camera.fovYDegrees = 55.0f;
  s.light.direction = {0.45f, -1.0f, -0.6f};

  s.add(Primitive::Plane, trs({0, 0, 0}, {0, 0, 0}, {12, 1, 12}), {glm::vec4(1.0f), ground});

  const glm::vec4 orange = st::rgb(0xFF9F43), blue = st::rgb(0x54A0FF), yellow = st::rgb(0xFECA57);
  const glm::vec4 pink = st::rgb(0xFF6B9A), teal = st::rgb(0x1DD1A1), white = st::rgb(0xF5F6FA);
  // Stepping blocks climbing away from the runner.
  s.add(Primitive::Box, trs({0.5f, 0.5f, 3.0f}, {0, 0, 0}, {2.0f, 1.0f, 2.0f}), {orange, 0});
  // The stepping blocks have y at half their height (2.0 high, centre at 1.0), which rests them on
  // the ground plane at y = 0. Change both together.
  s.add(Primitive::Box, trs({2.5f, 1.0f, 0.5f}, {0, 15, 0}, {2.0f, 2.0f, 2.0f}), {blue, 0});
  s.add(Primitive::Box, trs({5.0f, 1.5f, -2.5f}, {0, 0, 0}, {2.4f, 3.0f, 2.4f}), {yellow, 0});
  s.add(Primitive::Box, trs({8.5f, 2.8f, -6.0f}, {0, -10, 0}, {3.0f, 0.4f, 3.0f}), {pink, 0});
  s.add(Primitive::Cylinder, trs({8.5f, 1.3f, -6.0f}, {0, 0, 0}, {0.6f, 1.3f, 0.6f}), {white, 0});
  // A ramp and a row of pillars.
  s.add(Primitive::Box, trs({-3.5f, 0.7f, -1.5f}, {0, 30, 18}, {4.0f, 0.3f, 2.0f}), {teal, 0});
  // h is both the centre height and the y scale, so the two grow together: 0.6, 1.05, 1.5, 1.95.
  // Changing just one would lift the pillars or sink them.
  for (int i = 0; i < 4; ++i) {
    const float h = 0.6f + 0.45f * static_cast<float>(i);
    s.add(Primitive::Cylinder,
          trs({-1.0f + 2.2f * static_cast<float>(i), h, -6.5f - 0.6f * static_cast<float>(i)},
              {0, 0, 0}, {1.2f, h, 1.2f}),
          {i % 2 ? orange : blue, 0});
  }
  s.add(Primitive::Box, trs({12.0f, 3.5f, -12.0f}, {0, 20, 0}, {4.0f, 7.0f, 4.0f}),
        {st::rgb(0xC8D6E5), 0});
  s.add(Primitive::Sphere, trs({5.0f, 3.6f, -2.5f}, {0, 0, 0}, glm::vec3(1.0f)),
        {st::rgb(0xFFD32A), 0});

  // The runner, mid-stride.
  const glm::vec3 base{-6.3f, 0.0f, 4.4f};
  // Swings between -28 and 28 degrees, one full stride in 2π / 6, about 1.05 s. At t = 0.333 the
  // angle is 28 * sin(2.0), about 25 degrees.
  const float swing = 28.0f * std::sin(t * 6.0f);
  const glm::vec4 skin = st::rgb(0xFFD3B0), shirt = st::rgb(0xFF5E57), pants = st::rgb(0x34495E);
  // Placement shared by the runner's parts. Moving base or changing the 35 degree turn carries the
  // whole figure along.
  const glm::mat4 body = trs(base, {0, 35, 0}, glm::vec3(1.0f));
  // Positions and angles given to this helper are relative to the body. The body matrix must stay
  // on the left, so the local transform is applied first.
  auto part = [&](Primitive k, glm::vec3 p, glm::vec3 e, glm::vec3 sc, glm::vec4 c) {
    s.add(k, body * trs(p, e, sc), {c, 0});
  };
  part(Primitive::Sphere, {0, 1.72f, 0}, {0, 0, 0}, glm::vec3(0.42f), skin);
  part(Primitive::Capsule, {0, 1.18f, 0}, {0, 0, 0}, {0.5f, 0.36f, 0.34f}, shirt);
  // An arm and the leg on the opposite side get the same sign of swing, which makes the limbs
  // cross as in a real stride.
  part(Primitive::Capsule, {-0.36f, 1.18f, 0}, {swing, 0, 8}, {0.17f, 0.3f, 0.17f}, skin);
  part(Primitive::Capsule, {0.36f, 1.18f, 0}, {-swing, 0, -8}, {0.17f, 0.3f, 0.17f}, skin);
  part(Primitive::Capsule, {-0.14f, 0.46f, 0}, {-swing, 0, 0}, {0.21f, 0.25f, 0.21f}, pants);
  part(Primitive::Capsule, {0.14f, 0.46f, 0}, {swing, 0, 0}, {0.21f, 0.25f, 0.21f}, pants);
}

// Adds a button from back to front: lip with shadow, face, gloss, then icon and label. ref is in
// layout units, and f turns it and the other lengths into window pixels.
void candyButton(UiDrawList& ui, const UiFrame& f, Rect ref, st::ButtonTone tone,
                 st::ButtonState state, std::string_view label, SpriteId icon, float fontSize) {
  const st::ButtonLook look = st::buttonLook(tone, state);
  const Rect r = f.map(ref);
  const float lip = f.size(st::kButtonLip);
  // How far the face moves down in this state. With a full lip of 10 and a look.lipHeight of 4,
  // the face sinks by 6 and 4 units of lip remain visible under it.
  const float sink = lip - f.size(look.lipHeight);
  // Capped at half the height, so low buttons become pills instead of getting corners larger than
  // they are.
  const float radius = std::min(r.h * 0.5f, f.size(st::kRadius + 4.0f));
  RectStyle base;
  base.color = look.lip;
  base.radius = radius;
  base.shadow = {{0.0f, f.size(6.0f)}, f.size(look.shadowBlur), st::kShadow};
  // The lip starts lower and is shorter by the same amount, so its bottom edge stays on the bottom
  // of the button whatever the state.
  ui.rect({r.x, r.y + lip, r.w, r.h - lip}, base);
  RectStyle face;
  face.color = look.top;
  face.bottomColor = look.bottom;
  face.radius = radius;
  face.borderWidth = f.size(2.0f);
  face.borderColor = st::lighten(look.top, 0.35f);
  // Same height as the lip, placed by sink. Everything after this is laid out from faceRect, so
  // gloss, icon and text move with the face when it is pressed.
  const Rect faceRect{r.x, r.y + sink, r.w, r.h - lip};
  ui.rect(faceRect, face);
  // A soft gloss over the upper half.
  RectStyle gloss;
  gloss.color = glm::vec4(1, 1, 1, 0.22f);
  gloss.bottomColor = glm::vec4(1, 1, 1, 0.0f);
  gloss.radius = radius * 0.8f;
  ui.rect(
      {faceRect.x + f.size(6), faceRect.y + f.size(4), faceRect.w - f.size(12), faceRect.h * 0.45f},
      gloss);

  TextStyle ts;
  ts.size = f.size(fontSize);
  ts.weight = FontWeight::Bold;
  ts.color = look.text;
  ts.shadow = {{0.0f, f.size(2.5f)}, 1.0f, glm::vec4(look.lip.r, look.lip.g, look.lip.b, 0.9f)};
  if (icon && !label.empty()) {
    const float iconSize = faceRect.h * 0.55f;
    // An estimate, as the text isn't measured: 0.62 of the font size per byte of the label. "PLAY"
    // at size 48 gives 48 * 0.62 * 4, about 119 units. It serves to centre icon, gap and text as
    // one group.
    const float textW = f.size(0) + ts.size * 0.62f * static_cast<float>(label.size());
    const float total = iconSize + f.size(12) + textW;
    const float x0 = faceRect.x + (faceRect.w - total) * 0.5f;
    // The same icon in the lip colour, 2 units lower, goes in first to act as a drop shadow under
    // the real one.
    ui.image({x0, faceRect.y + (faceRect.h - iconSize) * 0.5f + f.size(2), iconSize, iconSize},
             {0, icon, glm::vec4(look.lip.r, look.lip.g, look.lip.b, 0.9f)});
    ui.image({x0, faceRect.y + (faceRect.h - iconSize) * 0.5f, iconSize, iconSize},
             {0, icon, look.text});
    // Works on a copy of the style. Left alignment starts the text right after the icon, and
    // clipping is off because the box has only the estimated width and could cut off a wider
    // label.
    ui.text({x0 + iconSize + f.size(12), faceRect.y, textW, faceRect.h}, label, [&] {
      auto t = ts;
      t.align = TextAlign::Left;
      t.clip = false;
      return t;
    }());
  } else if (icon) {
    // Without a label the icon is centred on the face both ways.
    const float iconSize = faceRect.h * 0.56f;
    const Rect ir{faceRect.x + (faceRect.w - iconSize) * 0.5f,
                  faceRect.y + (faceRect.h - iconSize) * 0.5f, iconSize, iconSize};
    ui.image({ir.x, ir.y + f.size(2), ir.w, ir.h},
             {0, icon, glm::vec4(look.lip.r, look.lip.g, look.lip.b, 0.9f)});
    ui.image(ir, {0, icon, look.text});
  } else {
    // Reached for a label without an icon, and also when both are absent.
    ui.text(faceRect, label, ts);
  }
}

// Lays out the whole overlay anew each frame. Rects pass through f.map and single lengths through
// f.size, so the layout follows the window size. Only the Play button uses the pointer, and only
// the spinner uses t.
void buildUi(UiDrawList& ui, const UiFrame& f, const Sprites& sp, float t, glm::vec2 pointer,
             bool pointerDown) {
  ui.clear();
  // A gentle vignette at the top so white text always reads over the sky.
  RectStyle top;
  top.color = st::rgb(0x0D1426, 0.35f);
  top.bottomColor = st::rgb(0x0D1426, 0.0f);
  // Takes the width from the window and not from a mapped rect, so the band reaches both edges at
  // any aspect ratio.
  ui.rect({0, 0, f.window.w, f.size(220)}, top);

  // Cash pill, top left.
  const Rect pill = f.map({40, 32, 250, 64});
  // Also used for the lives pill and copied for the loading status, so a change here shows in all
  // three.
  RectStyle ps;
  ps.color = st::kPanelDark;
  ps.radius = pill.h * 0.5f;
  ps.borderWidth = f.size(3);
  ps.borderColor = st::rgb(0xFFFFFF, 0.25f);
  ui.rect(pill, ps);
  // The coin is 8 units taller than the pill and starts 4 above it, so it sticks out equally at
  // top and bottom.
  ui.image({pill.x - f.size(6), pill.y - f.size(4), pill.h + f.size(8), pill.h + f.size(8)},
           {0, sp.coin, glm::vec4(1)});
  TextStyle cash;
  cash.size = f.size(34);
  cash.weight = FontWeight::Bold;
  cash.align = TextAlign::Left;
  cash.shadow.blur = 1.0f;
  ui.text({pill.x + pill.h + f.size(12), pill.y, pill.w - pill.h - f.size(60), pill.h}, "12,450",
          cash);
  // The "+" to buy more.
  const Rect plus{pill.x + pill.w - pill.h + f.size(8), pill.y + f.size(8), pill.h - f.size(16),
                  pill.h - f.size(16)};
  RectStyle pls;
  pls.color = st::kSuccess;
  // The square's side is 64 - 16 = 48 units, so a radius of half its height makes it a circle, 8
  // units in from the pill's edges.
  pls.radius = plus.h * 0.5f;
  ui.rect(plus, pls);
  // Starts from the cash style to keep its weight, then overrides what differs.
  TextStyle plusText = cash;
  plusText.align = TextAlign::Center;
  plusText.size = f.size(34);
  plusText.shadow.blur = 0;
  ui.text({plus.x, plus.y - f.size(2), plus.w, plus.h}, "+", plusText);

  // Lives pill next to it.
  const Rect lives = f.map({310, 32, 150, 64});
  ui.rect(lives, ps);
  ui.image({lives.x + f.size(10), lives.y + f.size(12), lives.h - f.size(24), lives.h - f.size(24)},
           {0, sp.heart, st::kDanger});
  ui.text({lives.x + lives.h, lives.y, lives.w - lives.h - f.size(10), lives.h}, "5", cash);

  // Icon buttons, top right.
  candyButton(ui, f, {1040, 28, 84, 84}, st::ButtonTone::Accent, st::ButtonState::Normal, "",
              sp.video, 30);
  // An empty label selects the icon-only layout in candyButton.
  candyButton(ui, f, {1150, 28, 84, 84}, st::ButtonTone::Secondary, st::ButtonState::Normal, "",
              sp.gear, 30);

  // Title.
  TextStyle title;
  // Title, subtitle, level card, Play button and status pill share the centre x = 640 (240 + 800 /
  // 2, 470 + 340 / 2, 490 + 300 / 2, 520 + 240 / 2). When a width changes, shift x by half the
  // difference.
  title.size = f.size(st::kFontTitle);
  title.weight = FontWeight::Bold;
  title.shadow = {{0.0f, f.size(6)}, 1.0f, st::rgb(0x1E3A66, 0.55f)};
  ui.text(f.map({240, 120, 800, 110}), "Parkour Course", title);
  TextStyle sub;
  sub.size = f.size(st::kFontBody);
  sub.color = st::rgb(0xFFFFFF, 0.92f);
  sub.weight = FontWeight::Bold;
  sub.shadow = {{0.0f, f.size(2)}, 1.0f, st::rgb(0x1E3A66, 0.5f)};
  ui.text(f.map({240, 222, 800, 40}), "Run  \u2022  Jump  \u2022  Climb", sub);

  // Level card with stars and progress slider.
  const Rect card = f.map({470, 300, 340, 150});
  RectStyle cs;
  cs.color = st::kPanel;
  cs.radius = f.size(st::kRadiusLarge);
  cs.shadow = {{0.0f, f.size(8)}, f.size(18), st::kShadow};
  ui.rect(card, cs);
  TextStyle level;
  level.size = f.size(30);
  level.weight = FontWeight::Bold;
  level.color = st::kText;
  ui.text({card.x, card.y + f.size(14), card.w, f.size(40)}, "Level 7 \u00b7 Rooftops", level);
  for (int i = 0; i < 3; ++i) {
    // The middle star is larger and sits 4 units higher than its neighbours, giving a slight arch.
    const float s = f.size(i == 1 ? 50.0f : 42.0f);
    // i - 1 runs over -1, 0 and 1, so the stars stand 58 units apart around the card's centre.
    const float cx = card.x + card.w * 0.5f + f.size(58.0f) * static_cast<float>(i - 1);
    const float cy = card.y + f.size(i == 1 ? 82.0f : 86.0f);
    ui.image({cx - s * 0.5f, cy - s * 0.5f + f.size(3), s, s}, {0, sp.star, st::kAccentDark});
    ui.image({cx - s * 0.5f, cy - s * 0.5f, s, s},
             {0, sp.star, i < 2 ? st::kAccent : st::kDisabled});
  }
  // Slider: track, fill and knob.
  const float progress = 0.62f;
  const Rect track{card.x + f.size(36), card.y + card.h - f.size(32), card.w - f.size(72),
                   f.size(14)};
  RectStyle tr;
  tr.color = st::rgb(0xE3E8F0);
  tr.radius = track.h * 0.5f;
  ui.rect(track, tr);
  // Copied from the track so that the rounded ends match.
  RectStyle fill = tr;
  fill.color = st::lighten(st::kSuccess, 0.15f);
  fill.bottomColor = st::kSuccessDark;
  ui.rect({track.x, track.y, track.w * progress, track.h}, fill);
  const float knob = f.size(30);
  RectStyle ks;
  ks.color = st::rgb(0xFFFFFF);
  ks.radius = knob * 0.5f;
  ks.borderWidth = f.size(4);
  ks.borderColor = st::kSuccess;
  ks.shadow = {{0.0f, f.size(2)}, f.size(4), st::kShadow};
  // Centred on the end of the fill and added after it, which hides the fill's rounded tip.
  ui.rect({track.x + track.w * progress - knob * 0.5f, track.y + track.h * 0.5f - knob * 0.5f, knob,
           knob},
          ks);

  // Arrows to browse levels beside the card.
  candyButton(ui, f, {380, 340, 72, 76}, st::ButtonTone::Secondary, st::ButtonState::Normal, "",
              sp.left, 30);
  candyButton(ui, f, {828, 340, 72, 76}, st::ButtonTone::Secondary, st::ButtonState::Normal, "",
              sp.right, 30);

  // The big Play button, reacting to the pointer.
  const Rect playRef{490, 478, 300, 104};
  // Tests the same rect that candyButton maps for drawing, so the active area matches the visible
  // button. A held pointer counts as pressed only while it is over the button.
  const bool over = f.map(playRef).contains(pointer);
  const auto state = over ? (pointerDown ? st::ButtonState::Pressed : st::ButtonState::Hover)
                          : st::ButtonState::Normal;
  candyButton(ui, f, playRef, st::ButtonTone::Primary, state, "PLAY", sp.play, 48);

  // Side buttons: daily gift (with a badge) and a locked mode.
  candyButton(ui, f, {60, 480, 96, 96}, st::ButtonTone::Success, st::ButtonState::Normal, "",
              sp.gift, 30);
  // Reaches 10 units past the gift button's top and right edges (470 against 480, 166 against
  // 156), so it must be added after the button to lie on its corner.
  const Rect badge = f.map({132, 470, 34, 34});
  RectStyle bs;
  bs.color = st::kDanger;
  bs.radius = badge.h * 0.5f;
  bs.borderWidth = f.size(3);
  bs.borderColor = st::rgb(0xFFFFFF);
  ui.rect(badge, bs);
  TextStyle bt;
  bt.size = f.size(20);
  bt.weight = FontWeight::Bold;
  ui.text(badge, "1", bt);
  TextStyle cap;
  cap.size = f.size(st::kFontSmall);
  cap.weight = FontWeight::Bold;
  cap.shadow = {{0.0f, f.size(2)}, 1.0f, st::rgb(0x0D1426, 0.6f)};
  // The caption box is wider than the button but has the same centre: 40 + 136 / 2 = 60 + 96 / 2 =
  // 108. The caption on the right follows the same rule around 1172.
  ui.text(f.map({40, 582, 136, 30}), "Daily Gift", cap);
  candyButton(ui, f, {1124, 480, 96, 96}, st::ButtonTone::Secondary, st::ButtonState::Disabled, "",
              sp.lock, 30);
  ui.text(f.map({1104, 582, 136, 30}), "Time Trial", cap);

  // Loading status, bottom centre.
  const Rect status = f.map({520, 630, 240, 50});
  RectStyle ss = ps;
  ss.borderWidth = 0;
  ui.rect(status, ss);
  // The passing time turns the spinner. It is 30 units high with 10 above and below in the 50-unit
  // pill, and the text starts 12 units after it.
  ui.spinner({status.x + f.size(14), status.y + f.size(10), f.size(30), f.size(30)},
             st::rgb(0xFFFFFF), t);
  TextStyle lt;
  lt.size = f.size(22);
  lt.align = TextAlign::Left;
  ui.text({status.x + f.size(56), status.y, status.w - f.size(60), status.h}, "Loading level\u2026",
          lt);
}

}  // namespace

// Sets up window, renderer and resources once, then loops: read input, rebuild both lists, draw,
// show, wait. Returns 1 if the window, the renderer or the screenshot fails.
int main(int argc, char** argv) {
  CLI::App app{"Draws a sample scene in the game's style"};
  std::string screenshot;
  int width = 1280, height = 720;
  app.add_option("--screenshot", screenshot, "Write one frame to this PNG and exit");
  app.add_option("--width", width, "Window width")->check(CLI::Range(64, 8192));
  app.add_option("--height", height, "Window height")->check(CLI::Range(64, 8192));
  // This macro returns from main by itself on a bad option, and also after printing --help, so no
  // window opens in those cases.
  CLI11_PARSE(app, argc, argv);

  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  auto window = Window::create(wo);
  if (!window) return 1;
  auto renderer = Renderer::create();
  if (!renderer) return 1;

  const TextureId ground = makeGroundTexture(*renderer);
  const Sprites sprites;
  SceneDrawList scene;
  UiDrawList ui;
  InputState input;
  FramePacer pacer(60.0);
  // At 0 the swing would be zero and the limbs straight; this start shows the runner in stride
  // from the first frame.
  float t = 0.3f;
  for (int frame = 0;; ++frame) {
    // Starts the new input frame before events are pumped, so what arrives now counts for this
    // frame.
    input.beginFrame();
    window->pumpEvents(input);
    if (input.quitRequested() || input.backPressed()) break;
    // Read again each frame, so a resized window gets a matching layout at once.
    const glm::ivec2 size = window->drawableSize();
    const UiFrame f = uiFrame(glm::vec2(size));
    buildScene(scene, ground, t);
    buildUi(ui, f, sprites, t, input.pointerPosition(), input.pointerDown());
    // The scene is drawn before the UI, which keeps the overlay on top.
    renderer->beginFrame(size);
    renderer->drawScene(scene);
    renderer->drawUi(ui);
    // The third frame is saved, before the swap and while it is still the one just drawn. By then
    // t is 0.3 + 2 / 60, about 0.333.
    if (!screenshot.empty() && frame == 2) {
      const bool ok = renderer->saveScreenshot(screenshot);
      if (ok) Log::info("wrote " + screenshot);
      return ok ? 0 : 1;
    }
    window->swap();
    pacer.wait();
    // A fixed step and not measured time, so the saved frame has the same pose on each run. It
    // must match the pacer's 60 frames per second, or the animation changes speed.
    t += 1.0f / 60.0f;
  }
  return 0;
}
