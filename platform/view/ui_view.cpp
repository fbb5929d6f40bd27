/*
 * Lays out the active canvases, fills the UI draw list and turns pointer, touch and back-key input
 * into clicks, slider values and drags. A build flattens the canvases' object trees into a cached
 * node list, then walks it parent first, appending draw commands and hit rectangles. Input
 * searches those rectangles backwards, so what was drawn last is found first. Each side uses the
 * other's latest state: input works on the rectangles of the last build, and button looks follow
 * the pointer of the last input call.
 */
#include "platform/view/ui_view.h"

#include <algorithm>

#include "platform/image/runtime_sprites.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/ui_style.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/view/runtime_sprite_textures.h"

namespace pk {
namespace {

style::ButtonTone toneOf(ButtonStyle s) {
  switch (s) {
    case ButtonStyle::Primary:
      return style::ButtonTone::Primary;
    case ButtonStyle::Accent:
      return style::ButtonTone::Accent;
    case ButtonStyle::Success:
      return style::ButtonTone::Success;
    case ButtonStyle::Danger:
      return style::ButtonTone::Danger;
    default:
      return style::ButtonTone::Secondary;
  }
}

// Weighted brightness, ignoring alpha: yellow (1, 1, 0) gives 0.886 and counts as light, pure
// green gives 0.587 and does not.
bool light(const glm::vec4& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.7f; }

// Sprites made at run time (downloaded icons) resolve to their serial with this bit set.
constexpr std::uint32_t kRuntimeSprite = 0x80000000u;

}  // namespace

// Returns 0 for no sprite. Run-time sprites are looked up before the catalogue, so they win when
// both know a name.
std::uint32_t UiView::spriteOf(const Image& img) {
  if (img.sprite.empty()) return 0;
  return sprites_.get(img.sprite, [](const std::string& name) -> std::uint32_t {
    if (std::uint32_t serial = RuntimeSprites::serialOf(name)) return kRuntimeSprite | serial;
    return spriteByName(name);
  });
}

Rect UiView::toWindow(const UiBox& b) const {
  return Rect{b.min.x * scale_, b.min.y * scale_, b.size().x * scale_, b.size().y * scale_};
}

void UiView::build(glm::vec2 windowSize, float seconds, UiDrawList& out) {
  out.clear();
  hits_.clear();
  sprites_.restart();
  seconds_ = seconds;
  // The smaller ratio keeps the whole reference area visible: 1920x1200 gives min(1.5, 1.67) = 1.5
  // and a canvas of 1280x800.
  scale_ = std::min(windowSize.x / kUiReferenceSize.x, windowSize.y / kUiReferenceSize.y);
  // A window with no area would otherwise lead to a division by zero in the next line.
  if (scale_ <= 0.0f) scale_ = 1.0f;
  canvasSize_ = windowSize / scale_;  // a wider window gives a wider canvas: anchors follow
  canvases_.clear();
  for (Canvas* c : ActiveList<Canvas>::items()) canvases_.push_back(c);
  // Insertion sort: stable, in place (no allocation per frame), and there are only a few.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j)
      std::swap(canvases_[j], canvases_[j - 1]);
  refreshNodes();
  const UiBox screen{glm::vec2(0.0f), canvasSize_};
  for (const Canvas* c : canvases_)
    if (const CanvasNodes* range = nodesOf(c->object()))
      for (std::size_t i = range->begin; i < range->end; i = nodes_[i].end)
        drawTree(i, screen, out);
}

// Keeps the cached nodes while the tree stamp is unchanged and each active canvas has a range. A
// canvas that was inactive at the last collection has none, so switching it on collects again.
void UiView::refreshNodes() {
  bool known = nodesStamp_ == Object::treeStamp();
  for (std::size_t i = 0; known && i < canvases_.size(); ++i)
    known = nodesOf(canvases_[i]->object()) != nullptr;
  if (known) return;
  nodes_.clear();
  canvasNodes_.clear();
  for (Canvas* c : canvases_) {
    Object& canvas = c->object();
    const std::size_t begin = nodes_.size();
    for (std::size_t i = 0; i < canvas.childCount(); ++i) collectNodes(*canvas.child(i));
    canvasNodes_.push_back({&canvas, begin, nodes_.size()});
  }
  nodesStamp_ = Object::treeStamp();
}

// Stores the subtree in pre-order, with end one past its last descendant: a parent at 0 with two
// childless children gets end 3, and they get 2 and 3. The node is reached by index afterwards
// because the recursive push_back may move the vector's storage.
void UiView::collectNodes(Object& o) {
  const std::size_t at = nodes_.size();
  nodes_.push_back({&o, o.getComponent<UiRect>(), o.getComponent<Image>(), o.getComponent<Button>(),
                    o.getComponent<Slider>(), o.getComponent<Text>(), o.getComponent<DragArea>(),
                    0});
  for (std::size_t i = 0; i < o.childCount(); ++i) collectNodes(*o.child(i));
  nodes_[at].end = nodes_.size();
}

const UiView::CanvasNodes* UiView::nodesOf(const Object& canvas) const {
  for (const CanvasNodes& c : canvasNodes_)
    if (c.canvas == &canvas) return &c;
  return nullptr;
}

// Draws one node and then its children inside its box. An inactive object returns at once, which
// leaves out its whole subtree, hit rectangles included.
void UiView::drawTree(std::size_t at, const UiBox& parent, UiDrawList& out) {
  const Node& node = nodes_[at];
  Object& o = *node.object;
  if (!o.activeInHierarchy()) return;
  const UiRect* layout = node.layout;
  const UiBox box = layout ? layout->boxIn(parent) : parent;
  const Rect r = toWindow(box);
  const Image* img = node.image;
  const Button* btn = node.button;
  const Slider* slider = node.slider;
  const Text* txt = node.text;

  // A button wears the style's face unless its image paints it (an outfit swatch, a flag).
  const bool buttonFace = btn && btn->isActiveAndEnabled() && btn->style != ButtonStyle::Link &&
                          btn->style != ButtonStyle::None &&
                          (!img || !img->isActiveAndEnabled() || img->style == ImageLook::Button);
  if (buttonFace) {
    const bool over = r.contains(pointer_);
    style::ButtonState state = style::ButtonState::Normal;
    if (!btn->interactable)
      state = style::ButtonState::Disabled;
    else if (over && pointerDown_ && pressed_ == o.handle())
      state = style::ButtonState::Pressed;
    else if (over)
      state = style::ButtonState::Hover;
    const style::ButtonLook look = style::buttonLook(toneOf(btn->style), state);
    const float radius = std::min(r.h * 0.5f, style::kRadius * scale_);
    RectStyle lip;
    lip.color = look.lip;
    lip.radius = radius;
    lip.shadow = Shadow{{0.0f, 4.0f * scale_}, look.shadowBlur * scale_, style::kShadow};
    out.rect(r, lip);
    Rect face = r;
    face.h -= style::kButtonLip * scale_;
    // The face is kButtonLip shorter than the box and moves down as the look's lip shrinks: a full
    // lipHeight puts it at the top, zero puts it on the bottom edge, covering the lip there.
    face.y += (style::kButtonLip - look.lipHeight) * scale_;
    RectStyle faceStyle;
    faceStyle.color = look.top;
    faceStyle.bottomColor = look.bottom;
    faceStyle.radius = radius;
    out.rect(face, faceStyle);
  } else if (img && img->isActiveAndEnabled()) {
    const glm::vec4 color = img->color.rgba;
    const ImageLook look = img->style;
    if (look == ImageLook::Spinner) {
      out.spinner(r, color, seconds_);
    } else if (look != ImageLook::Plain) {
      RectStyle s;
      s.color = color;
      if (look == ImageLook::Panel) {
        s.radius = (img->cornerRadius > 0 ? img->cornerRadius : style::kRadiusLarge) * scale_;
        s.shadow = Shadow{{0.0f, 8.0f * scale_}, 24.0f * scale_, style::kShadow};
      } else if (look == ImageLook::Pill) {
        s.radius = r.h * 0.5f;
      } else if (look == ImageLook::Button) {
        s.radius = style::kRadius * scale_;
      }
      out.rect(r, s);
    } else if (std::uint32_t sprite = spriteOf(*img)) {
      ImageStyle s;
      if (sprite & kRuntimeSprite)
        s.texture = runtimeTextures_ ? runtimeTextures_->textureFor(sprite & ~kRuntimeSprite) : 0;
      else
        s.sprite = static_cast<SpriteId>(sprite);
      s.tint = color;
      if (img->fillAmount < 1.0f) {
        s.fill = img->fillMethod == ImageFillMethod::Radial ? FillMethod::Radial
                                                            : FillMethod::Horizontal;
        s.fillAmount = img->fillAmount;
      }
      // A run-time sprite without a texture draws nothing, rather than a plain coloured box.
      if (s.texture || s.sprite) out.image(r, s);
    } else {
      RectStyle s;
      s.color = color;
      s.radius = std::min(img->cornerRadius * scale_, r.h * 0.5f);
      Rect filled = r;
      if (img->fillAmount < 1.0f) {
        if (img->fillMethod == ImageFillMethod::Vertical) {
          filled.h = r.h * img->fillAmount;
          // Vertical fills grow from the bottom: y 100, height 40 and amount 0.25 give a bar of
          // height 10 at y 130.
          filled.y = r.y + r.h - filled.h;
        } else {
          filled.w = r.w * img->fillAmount;
        }
      }
      if (filled.w > 0.0f && filled.h > 0.0f) out.rect(filled, s);
    }
    // Panels and scrims stop the pointer even without raycastTarget. The blocker goes in before
    // this object's button, slider and drag entries, so the backward search meets those first.
    if (img->raycastTarget || look == ImageLook::Panel || look == ImageLook::Scrim)
      hits_.push_back({o.handle(), HitKind::Blocker, r});
  }
  // Registered even when not interactable, so a press on a disabled button is still claimed and
  // does not reach what lies under it.
  if (btn && btn->isActiveAndEnabled()) hits_.push_back({o.handle(), HitKind::Button, r});

  if (slider && slider->isActiveAndEnabled()) {
    const float t = std::clamp(slider->normalized(), 0.0f, 1.0f);
    RectStyle fill;
    fill.color = slider->interactable ? style::kSecondary : style::kDisabled;
    fill.radius = r.h * 0.5f;
    if (t > 0.0f) out.rect(Rect{r.x, r.y, r.w * t, r.h}, fill);
    // The knob is centred on the end of the fill and larger than the track: height 20 gives a knob
    // of 27, reaching 3.5 beyond it above and below. The hit rectangle is the track alone.
    const float knob = r.h * 1.35f;
    RectStyle k;
    k.color = style::rgb(0xFFFFFF);
    k.radius = knob * 0.5f;
    k.borderWidth = 3.0f * scale_;
    k.borderColor = style::kSecondaryDark;
    k.shadow = Shadow{{0.0f, 3.0f * scale_}, 8.0f * scale_, style::kShadow};
    out.rect(Rect{r.x + r.w * t - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob}, k);
    hits_.push_back({o.handle(), HitKind::Slider, r});
  }
  if (const DragArea* drag = node.drag; drag && drag->isActiveAndEnabled())
    hits_.push_back({o.handle(), HitKind::Drag, r});

  if (txt && txt->isActiveAndEnabled() && !txt->text.empty()) {
    TextStyle s;
    s.size = static_cast<float>(txt->fontSize) * scale_;
    s.color = txt->color.rgba;
    if (btn && !btn->interactable) s.color.a *= 0.75f;
    s.align = txt->alignment == TextAlignment::Left    ? TextAlign::Left
              : txt->alignment == TextAlignment::Right ? TextAlign::Right
                                                       : TextAlign::Center;
    s.weight = txt->bold ? FontWeight::Bold : FontWeight::Regular;
    if (light(s.color)) s.shadow = Shadow{{0.0f, 2.0f * scale_}, 2.0f * scale_, {0, 0, 0, 0.35f}};
    out.text(r, txt->text, s);
  }
  // Children come after their parent, so they are drawn over it and win the hit search.
  for (std::size_t i = at + 1; i < node.end; i = nodes_[i].end) drawTree(i, box, out);
}

// Entries whose object no longer exists are skipped, and the search goes on to what lies below
// them.
Object* UiView::hit(glm::vec2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (it->rect.contains(p))
      if (auto* o = dynamic_cast<Object*>(HandleTable::get(it->object))) return o;
  return nullptr;
}

// Finds an object only if the last build gave it a hit rectangle; otherwise `out` is left
// unchanged.
bool UiView::rectOf(const Object& object, Rect& out) const {
  for (const Hit& h : hits_)
    if (h.object == object.handle()) {
      out = h.rect;
      return true;
    }
  return false;
}

void UiView::handleInput(InputState& input) {
  pointer_ = input.pointerPosition();
  pointerDown_ = input.pointerDown();
  // Unlike hit(), this does not check that the object still exists, so callers look up the handle
  // before using it.
  auto topAt = [&](glm::vec2 p) -> const Hit* {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
      if (it->rect.contains(p)) return &*it;
    return nullptr;
  };
  auto sliderValue = [&](Slider& s, const Rect& r) {
    if (!s.interactable || r.w <= 0.0f) return;
    // With a track from x 100, 200 wide, a pointer at 150 gives t = 0.25, which is 2.5 on a range
    // of 0 to 10. Positions beyond the ends give the end values.
    const float t = std::clamp((pointer_.x - r.x) / r.w, 0.0f, 1.0f);
    s.SetValue(s.minValue + t * (s.maxValue - s.minValue));
  };

  if (input.pointerPressed()) {
    // A press that hits nothing leaves pressed_ empty and the pointer unclaimed, and the later
    // branches then ignore it until the next press.
    pressed_ = {};
    if (const Hit* h = topAt(pointer_)) {
      input.claimPointer();
      pressed_ = h->object;
      pressedKind_ = h->kind;
      pressedByMouse_ = input.lastDevice() == InputDevice::KeyboardMouse;
      auto* o = dynamic_cast<Object*>(HandleTable::get(h->object));
      if (o && h->kind == HitKind::Slider) sliderValue(*o->getComponent<Slider>(), h->rect);
      if (o && h->kind == HitKind::Drag) o->getComponent<DragArea>()->beginDrag();
    }
  } else if (pointerDown_ && pressed_) {
    // The element keeps the pointer until release, even after the pointer has left its rectangle.
    input.claimPointer();
    auto* o = dynamic_cast<Object*>(HandleTable::get(pressed_));
    Rect r;
    if (o && pressedKind_ == HitKind::Slider && rectOf(*o, r))
      sliderValue(*o->getComponent<Slider>(), r);
    if (o && pressedKind_ == HitKind::Drag && input.pointerDelta() != glm::vec2(0.0f))
      o->getComponent<DragArea>()->drag(input.pointerDelta() / scale_);
  }
  // Not an else branch, so a press and release arriving in the same call still make a click.
  if (input.pointerReleased() && pressed_) {
    input.claimPointer();
    auto* o = dynamic_cast<Object*>(HandleTable::get(pressed_));
    const Hit* h = topAt(pointer_);
    if (o && pressedKind_ == HitKind::Button && h && h->object == pressed_)
      o->getComponent<Button>()->click();  // a tap: down and up on the same button
    // A drag ends wherever the pointer is released, so each beginDrag on a surviving object gets
    // its endDrag.
    if (o && pressedKind_ == HitKind::Drag) o->getComponent<DragArea>()->endDrag();
    pressed_ = {};
  }
  // Worked out afresh on each call, and true only while a mouse drag is still over its own area
  // and that area asks for it.
  holdsPointer_ = false;
  if (pressed_ && pressedKind_ == HitKind::Drag && pointerDown_ && pressedByMouse_) {
    const Hit* h = topAt(pointer_);
    auto* o =
        h && h->object == pressed_ ? dynamic_cast<Object*>(HandleTable::get(pressed_)) : nullptr;
    const DragArea* drag = o ? o->getComponent<DragArea>() : nullptr;
    holdsPointer_ = drag && drag->holdsPointer && drag->isActiveAndEnabled();
  }

  // Further fingers work the drag areas (the joystick, the hold buttons) alongside the pointer;
  // taps on buttons stay the pointer's, so a resting thumb cannot press a menu button.
  const auto& touches = input.touches();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const Touch& t = touches[i];
    // The held area is kept by touch index, so touchPressed_ needs a place for each entry in
    // touches().
    Handle& held = touchPressed_[i];
    if (t.pressed) {
      held = {};
      if (const Hit* h = topAt(t.position); h && h->kind == HitKind::Drag)
        if (auto* o = dynamic_cast<Object*>(HandleTable::get(h->object))) {
          held = h->object;
          o->getComponent<DragArea>()->beginDrag();
        }
    }
    // If the held object is gone, the finger is let go without an endDrag and does nothing until
    // it is pressed again.
    auto* o = held ? dynamic_cast<Object*>(HandleTable::get(held)) : nullptr;
    if (!o) {
      held = {};
      continue;
    }
    if (t.delta != glm::vec2(0.0f)) o->getComponent<DragArea>()->drag(t.delta / scale_);
    // Comes after the press and move steps, so a touch that does all of them in one call gets
    // begin, drag and end in that order.
    if (t.released) {
      o->getComponent<DragArea>()->endDrag();
      held = {};
    }
  }

  if (input.backPressed()) {
    // The topmost back button, unless a dialog's full-screen scrim covers everything below it.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
      auto* o = dynamic_cast<Object*>(HandleTable::get(it->object));
      if (!o) continue;
      if (it->kind == HitKind::Button) {
        auto* b = o->getComponent<Button>();
        // A back button that cannot be clicked is passed over and the search continues below it.
        // One key press clicks at most one button.
        if (b->backKey && b->canBeClicked()) {
          b->click();
          return;
        }
      } else if (it->kind == HitKind::Blocker && it->rect.w >= canvasSize_.x * scale_ - 1.0f &&
                 it->rect.h >= canvasSize_.y * scale_ - 1.0f) {
        return;
      }
    }
  }
}

}  // namespace pk
