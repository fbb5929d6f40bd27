#include "platform/ui/ui_types.h"

#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace pk {

bool Button::click() {
  if (!canBeClicked()) return false;
  invokeAll(onClick);
  return true;
}

float Slider::clampValue(float v) const {
  if (v < minValue) v = minValue;
  if (v > maxValue) v = maxValue;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = clampValue(v);
  if (v == value) return;
  value = v;
  const Value arg(value);
  invokeAll(onValueChanged, &arg);
}

void Slider::SetValueWithoutNotify(float v) { value = clampValue(v); }

void DragArea::beginDrag() {
  dragging = true;
  delta = glm::vec2(0.0f);
  invokeAll(onBeginDrag);
}
void DragArea::drag(glm::vec2 movement) {
  delta = movement;
  invokeAll(onDrag);
}
void DragArea::endDrag() {
  dragging = false;
  delta = glm::vec2(0.0f);
  invokeAll(onEndDrag);
}

UiBox UiRect::boxIn(const UiBox& parent) const {
  const glm::vec2 psize = parent.size();
  const glm::vec2 amin = parent.min + anchorMin * psize;
  const glm::vec2 amax = parent.min + anchorMax * psize;
  const glm::vec2 boxSize = (amax - amin) + size;
  const glm::vec2 pivotAt = amin + (amax - amin) * pivot + position;
  UiBox b;
  b.min = pivotAt - boxSize * pivot;
  b.max = b.min + boxSize;
  return b;
}

UiBox layoutBox(const Object& object, glm::vec2 canvasSize) {
  UiBox parent;
  if (object.parent() && !object.getComponent<Canvas>())
    parent = layoutBox(*object.parent(), canvasSize);
  else parent = UiBox{glm::vec2(0.0f), canvasSize};
  if (object.getComponent<Canvas>()) return parent;
  if (const UiRect* r = object.getComponent<UiRect>()) return r->boxIn(parent);
  return parent;
}

namespace {
bool readVec2(const nlohmann::json& j, glm::vec2& out, std::string& err) {
  return parseFloats(j, &out.x, 2, err);
}

bool anchorByName(const std::string& name, UiRect& r) {
  struct Named {
    const char* name;
    glm::vec2 min, max;
  };
  static const Named named[] = {
      {"top-left", {0, 0}, {0, 0}},      {"top", {0.5f, 0}, {0.5f, 0}},
      {"top-right", {1, 0}, {1, 0}},     {"left", {0, 0.5f}, {0, 0.5f}},
      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
      {"bottom-left", {0, 1}, {0, 1}},   {"bottom", {0.5f, 1}, {0.5f, 1}},
      {"bottom-right", {1, 1}, {1, 1}},  {"stretch", {0, 0}, {1, 1}},
  };
  for (const Named& n : named)
    if (name == n.name) {
      r.anchorMin = n.min;
      r.anchorMax = n.max;
      // The pivot follows a point anchor, so "top-left" with pos [20, 20] is 20 px in.
      if (n.min == n.max) r.pivot = n.min;
      if (name == "stretch") r.size = glm::vec2(0.0f);
      return true;
    }
  return false;
}

bool readRectShorthand(Object& object, const nlohmann::json& j, std::string& err) {
  if (!j.is_object()) return err = "expected {\"anchor\", \"pos\", \"size\", \"pivot\"}", false;
  const TypeInfo* t = typeInfoOf<UiRect>();
  auto* r = static_cast<UiRect*>(object.getComponent(*t));
  if (!r) r = static_cast<UiRect*>(object.addComponent(*t));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "anchor") {
      if (!it->is_string() || !anchorByName(it->get<std::string>(), *r))
        return err = "anchor: unknown anchor " + it->dump(), false;
    } else if (k == "anchorMin") {
      if (!readVec2(*it, r->anchorMin, err)) return err = k + ": " + err, false;
    } else if (k == "anchorMax") {
      if (!readVec2(*it, r->anchorMax, err)) return err = k + ": " + err, false;
    } else if (k == "pivot") {
      if (!readVec2(*it, r->pivot, err)) return err = k + ": " + err, false;
    } else if (k == "pos") {
      if (!readVec2(*it, r->position, err)) return err = k + ": " + err, false;
    } else if (k == "size") {
      if (!readVec2(*it, r->size, err)) return err = k + ": " + err, false;
    } else {
      return err = "unknown key \"" + k + "\"", false;
    }
  }
  return true;
}
}  // namespace

void registerUiTypes() {
  Registry& r = Registry::instance();
  r.add<UiRect>("UiRect");
  r.add<Canvas>("Canvas");
  r.add<Text>("Text");
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<DragArea>("DragArea");
  SceneLoader::addObjectKey("rect", readRectShorthand);
}

}  // namespace pk
