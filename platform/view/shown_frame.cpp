/*
 * Decides whether a new frame would look exactly like the one last drawn, by comparing it with
 * kept copies of its draw lists. Values are compared exactly, without tolerance, so the smallest
 * movement counts as a change. A field added to a draw command must be compared here too, or a
 * change in it alone would leave the old picture on the window.
 */
#include "platform/view/shown_frame.h"

namespace pk {
namespace {

bool sameParticle(const ParticleDraw& a, const ParticleDraw& b) {
  return a.position == b.position && a.size == b.size && a.color == b.color;
}

bool sameText(const WorldTextDraw& a, const WorldTextDraw& b) {
  return a.position == b.position && a.size == b.size && a.color == b.color && a.bold == b.bold &&
         a.first == b.first && a.length == b.length;
}

bool sameShadow(const Shadow& a, const Shadow& b) {
  return a.offset == b.offset && a.blur == b.blur && a.color == b.color;
}

// Compares only the style that belongs to the command's kind; differences in the other styles do
// not matter.
bool sameCommand(const UiCommand& a, const UiCommand& b) {
  if (a.kind != b.kind || a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.w != b.rect.w ||
      a.rect.h != b.rect.h)
    return false;
  switch (a.kind) {
    case UiCommandKind::Rect: {
      const RectStyle &x = a.rectStyle, &y = b.rectStyle;
      return x.color == y.color && x.bottomColor == y.bottomColor && x.radius == y.radius &&
             x.borderWidth == y.borderWidth && x.borderColor == y.borderColor &&
             sameShadow(x.shadow, y.shadow);
    }
    case UiCommandKind::Text: {
      const TextStyle &x = a.textStyle, &y = b.textStyle;
      return x.size == y.size && x.color == y.color && x.align == y.align && x.weight == y.weight &&
             x.clip == y.clip && sameShadow(x.shadow, y.shadow) && a.textOffset == b.textOffset &&
             a.textLength == b.textLength;
    }
    case UiCommandKind::Image: {
      const ImageStyle &x = a.imageStyle, &y = b.imageStyle;
      return x.texture == y.texture && x.sprite == y.sprite && x.tint == y.tint &&
             x.fill == y.fill && x.fillAmount == y.fillAmount;
    }
    case UiCommandKind::Spinner:
      return a.spinnerColor == b.spinnerColor && a.spinnerPhase == b.spinnerPhase;
  }
  // An unhandled kind counts as different, which costs a redraw rather than leaving a stale
  // picture.
  return false;
}

template <typename T, typename Same>
bool sameRange(const std::vector<T>& a, const std::vector<T>& b, Same same) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

}  // namespace

// Texts are compared by their range in textChars, so the characters themselves have to match as
// well.
bool sameScene(const SceneDrawList& a, const SceneDrawList& b) {
  const Camera &x = a.camera, &y = b.camera;
  return x.position == y.position && x.rotation == y.rotation && x.fovYDegrees == y.fovYDegrees &&
         x.nearPlane == y.nearPlane && x.farPlane == y.farPlane &&
         a.light.direction == b.light.direction && a.light.color == b.light.color &&
         a.light.ambient == b.light.ambient && a.skyColor == b.skyColor &&
         a.horizonColor == b.horizonColor && a.fogDistance == b.fogDistance &&
         a.textChars == b.textChars && sameRange(a.draws, b.draws, sameLook) &&
         sameRange(a.particles, b.particles, sameParticle) && sameRange(a.texts, b.texts, sameText);
}

bool sameUi(const UiDrawList& a, const UiDrawList& b) {
  const auto &x = a.commands(), &y = b.commands();
  if (x.size() != y.size()) return false;
  // Equal offsets and lengths do not prove equal words: "10" changing to "11" keeps both, so the
  // characters are compared too.
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!sameCommand(x[i], y[i]) || a.textOf(x[i]) != b.textOf(y[i])) return false;
  return true;
}

// The cheap checks come first and spare the list comparisons. The hadScene_ test also keeps scene_
// from being compared when it was not part of the last frame.
bool ShownFrame::same(const SceneDrawList* scene, const UiDrawList& ui, const UiDrawList& ads,
                      glm::ivec2 size, int quality) const {
  return valid_ && size == size_ && quality == quality_ && (scene != nullptr) == hadScene_ &&
         (!scene || sameScene(*scene, scene_)) && sameUi(ui, ui_) && sameUi(ads, ads_);
}

void ShownFrame::remember(const SceneDrawList* scene, const UiDrawList& ui, const UiDrawList& ads,
                          glm::ivec2 size, int quality) {
  hadScene_ = scene != nullptr;
  // Without a scene the older copy stays in scene_; hadScene_ marks it as not shown, so the first
  // frame after a covering ad is drawn.
  if (scene) scene_ = *scene;
  ui_ = ui;
  ads_ = ads;
  size_ = size;
  quality_ = quality;
  valid_ = true;
}

}  // namespace pk
