/*
 * Turns the simulated ads into draw commands and pointer input into presses of their buttons.
 * build clears the list, draws a visible banner, then a showing full-screen ad on top; handleInput
 * follows taps and tells the caller whether an ad covers the game. The two share state: build
 * stores the window size that handleInput tests taps against, and handleInput stores the pointer
 * that build uses to highlight the button.
 */
#include "platform/view/ad_overlay_view.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/render/sprite_catalog.h"
#include "platform/render/ui_style.h"

namespace pk {
namespace {

Rect rectOf(const AdBox& b) { return Rect{b.min.x, b.min.y, b.size.x, b.size.y}; }

// The return after the switch serves a value that none of the cases match.
const char* networkTitle(AdNetwork n) {
  switch (n) {
    case AdNetwork::First:
      return "first ad network";
    case AdNetwork::Second:
      return "second ad network";
    case AdNetwork::Video:
      return "video ad network";
  }
  return "ad network";
}

TextStyle textOf(float size, glm::vec4 color, FontWeight weight = FontWeight::Regular) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.weight = weight;
  return s;
}

}  // namespace

void AdOverlayView::build(glm::vec2 windowSize, UiDrawList& out) {
  out.clear();
  windowSize_ = windowSize;
  if (auto banner = FirstNetwork::visibleBanner()) {
    const float scale = FirstNetwork::deviceScale();
    const AdBox box = bannerBox(windowSize, scale, banner->size, banner->anchor);
    // Dividing by the device scale gives the size in units that the label prints: a 640x100 box at
    // scale 2 reads 320x50.
    drawBanner(box, box.size / scale, out);
  }
  const AdWorld::Showing top = AdWorld::showing();
  if (top.showingNow) drawFullScreen(top, out);
}

void AdOverlayView::drawBanner(const AdBox& box, glm::vec2 units, UiDrawList& out) const {
  const Rect r = rectOf(box);
  RectStyle strip;
  strip.color = style::rgb(0xFFFFFF);
  // 3% of the height but at least 1: a strip 50 high gets 1.5, one 20 high gets 1.
  strip.borderWidth = std::max(1.0f, r.h * 0.03f);
  strip.borderColor = style::rgb(0x14213D, 0.35f);
  out.rect(r, strip);
  // Along its top line, the tag, then what this banner is: a test banner of its size in units.
  // The line is a strip's height, or a sixth of the width on a tall format.
  const float line = std::min(r.h, r.w * 0.16f);
  // A 320x50 strip has line = min(50, 51.2) = 50, so pad is 9 and the tag is 95x32; a 300x250 one
  // has line = 48.
  const float pad = line * 0.18f;
  const Rect tag{r.x + pad, r.y + pad, line * 1.9f, line - 2.0f * pad};
  RectStyle pill;
  pill.color = style::kAccent;
  pill.radius = tag.h * 0.5f;
  out.rect(tag, pill);
  out.text(tag, "Test ad", textOf(tag.h * 0.5f, style::kText, FontWeight::Bold));
  // The fixed words and two 32-bit ints with signs need at most 36 characters with the terminator,
  // so the label is not cut and n is its true length.
  char label[48];
  const int n = std::snprintf(label, sizeof label, "Test banner %dx%d", static_cast<int>(units.x),
                              static_cast<int>(units.y));
  // The three pads are the one left of the tag, the one between tag and text, and the one at the
  // right edge: 320 - 95 - 27 leaves 198.
  const Rect body{tag.x + tag.w + pad, r.y, r.w - tag.w - 3.0f * pad, line};
  TextStyle t = textOf(line * 0.36f, style::kText);
  t.align = TextAlign::Left;
  if (body.w > 0.0f && n > 0)
    out.text(body, std::string_view(label, static_cast<std::size_t>(n)), t);
}

void AdOverlayView::drawFullScreen(const AdWorld::Showing& top, UiDrawList& out) const {
  const FullScreenAdLayout l = fullScreenAdLayout(windowSize_);
  // A close button 96 wide gives u = 1.5, so the card's margin of 40 units becomes 60.
  const float u = l.closeButton.size.x / 64.0f;  // the layout's unit
  const bool rewarded = top.format == AdFormat::Rewarded;

  RectStyle back;
  back.color = rewarded ? style::rgb(0x5B3FD1) : style::rgb(0x2B3A67);
  back.bottomColor = rewarded ? style::rgb(0x24195E) : style::rgb(0x141C33);
  out.rect(rectOf(l.screen), back);

  // The ad itself: a card that says what it is.
  const Rect h = rectOf(l.headline);
  // The headline's box grown by 40 units above and 40 below; the text lines are then placed from
  // the card's top.
  const Rect card{h.x, h.y - 40.0f * u, h.w, h.h + 80.0f * u};
  RectStyle cardStyle;
  cardStyle.color = style::rgb(0xF7F8FB);  // opaque: the ad owns the whole screen
  cardStyle.radius = style::kRadiusLarge * u;
  cardStyle.shadow = Shadow{{0.0f, 10.0f * u}, 30.0f * u, style::rgb(0x000000, 0.35f)};
  out.rect(card, cardStyle);
  out.text(Rect{card.x, card.y + 36.0f * u, card.w, 80.0f * u},
           rewarded ? "Rewarded test video" : "Test interstitial",
           textOf(64.0f * u, style::kText, FontWeight::Bold));
  out.text(Rect{card.x, card.y + 130.0f * u, card.w, 40.0f * u},
           rewarded ? "Watch to the end to earn your reward." : "Close it to get back to the game.",
           textOf(style::kFontBody * u, style::kTextMuted));
  char from[64];
  // The longest title makes 26 characters, so the buffer holds the whole text and n is its length.
  const int n = std::snprintf(from, sizeof from, "from the %s", networkTitle(top.network));
  if (n > 0)
    out.text(Rect{card.x, card.y + 184.0f * u, card.w, 36.0f * u},
             std::string_view(from, static_cast<std::size_t>(n)),
             textOf(style::kFontSmall * u, style::kTextMuted));

  // The tag in the corner, as every test ad carries.
  const Rect badge = rectOf(l.badge);
  RectStyle pill;
  pill.color = style::kAccent;
  pill.radius = badge.h * 0.5f;
  out.rect(badge, pill);
  out.text(badge, "Test ad", textOf(24.0f * u, style::kText, FontWeight::Bold));

  // Highlights only the button this format offers, at the position handleInput last stored.
  const bool over = [&] {
    const AdButton b = AdOverlay::buttonOf(top.format);
    return (b == AdButton::Skip ? l.skipButton : l.closeButton).contains(pointer_);
  }();
  if (!rewarded) {
    const Rect c = rectOf(l.closeButton);
    RectStyle round;
    round.color = style::rgb(0xFFFFFF, over ? 1.0f : 0.88f);
    round.radius = c.w * 0.5f;
    round.shadow = Shadow{{0.0f, 3.0f * u}, 10.0f * u, style::kShadow};
    out.rect(c, round);
    // The id found by the first interstitial drawn is kept, so the sprite has to be known by then;
    // with none, the button is drawn without its cross.
    static const SpriteId kCross = spriteByName("close");  // looked up once, not per frame
    ImageStyle x;
    x.sprite = kCross;
    x.tint = style::kText;
    // A quarter on each side leaves the cross half the button's width: 64 gives 16 in and 32
    // across.
    const float inset = c.w * 0.25f;
    if (x.sprite) out.image(Rect{c.x + inset, c.y + inset, c.w - 2 * inset, c.h - 2 * inset}, x);
    return;
  }

  // A rewarded video: the seconds left, the progress bar and the skip button.
  const Rect cd = rectOf(l.countdown);
  RectStyle ring;
  ring.color = style::kPanelDark;
  ring.radius = cd.w * 0.5f;
  ring.borderWidth = 3.0f * u;
  ring.borderColor = style::kAccent;
  out.rect(cd, ring);
  // std::to_chars writes no terminator, so the length comes from res.ptr; 12 characters hold any
  // 32-bit integer with its sign.
  char digits[12];
  const auto res =
      std::to_chars(digits, digits + sizeof digits, AdOverlay::countdownSeconds(top.secondsLeft));
  out.text(cd, std::string_view(digits, static_cast<std::size_t>(res.ptr - digits)),
           textOf(30.0f * u, style::kTextOnColor, FontWeight::Bold));

  const Rect bar = rectOf(l.progress);
  RectStyle track;
  track.color = style::rgb(0x000000, 0.35f);
  out.rect(bar, track);
  const float played = AdOverlay::progress(top.lengthSeconds, top.secondsLeft);
  RectStyle fill;
  fill.color = style::kAccent;
  // The fill grows from the left: 0.25 played covers a quarter of the track, and nothing played
  // draws no fill.
  if (played > 0.0f) out.rect(Rect{bar.x, bar.y, bar.w * played, bar.h}, fill);

  const Rect skip = rectOf(l.skipButton);
  RectStyle button;
  button.color = style::rgb(0xFFFFFF, over ? 1.0f : 0.9f);
  button.radius = skip.h * 0.5f;
  button.shadow = Shadow{{0.0f, 3.0f * u}, 10.0f * u, style::kShadow};
  out.rect(skip, button);
  out.text(skip, "Skip video", textOf(28.0f * u, style::kText, FontWeight::Bold));
  TextStyle note = textOf(style::kFontSmall * u, style::rgb(0xFFFFFF, 0.85f));
  note.align = TextAlign::Right;
  // The box is 400 units wide and starts 420 left of the button, so the right-aligned note ends 20
  // units before it.
  out.text(Rect{skip.x - 420.0f * u, skip.y, 400.0f * u, skip.h}, "Skipping earns no reward", note);
}

bool AdOverlayView::handleInput(const InputState& input) {
  // Stored before the covering check, so the pointer is already up to date when an ad appears.
  pointer_ = input.pointerPosition();
  pointerDown_ = input.pointerDown();
  if (!AdOverlay::covering()) {
    // Forgets a press begun on an ad that has gone, so its release cannot press a button of the
    // next one.
    pressed_ = AdButton::None;
    return false;
  }
  // A tap: down and up on the same button of the ad.
  if (input.pointerPressed()) pressed_ = AdOverlay::buttonAt(windowSize_, pointer_);
  // Not an else of the check above: a press and release within one frame still count as a tap.
  // Releasing off the button only forgets the press.
  if (input.pointerReleased()) {
    if (pressed_ != AdButton::None && AdOverlay::buttonAt(windowSize_, pointer_) == pressed_)
      AdOverlay::press(pressed_);
    pressed_ = AdButton::None;
  } else if (input.backPressed()) {
    AdOverlay::press(AdButton::Close);  // a rewarded video ignores it
  }
  // Returned even when no button was hit, so a tap beside the buttons does not reach the game.
  return true;
}

}  // namespace pk
