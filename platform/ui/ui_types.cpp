/*
 * Puts the UI component types into a registry under the names used here and teaches the scene
 * loader the "rect" key. A "rect" value finds or adds the object's UiRect and writes the given
 * keys into it. Named anchors go through a fixed table that sets several UiRect fields at once.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/notice.h"
#include "platform/ui/play_controls.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace pk {

namespace {
// Parses both numbers through a pointer to x, which relies on y lying directly after x in a
// glm::vec2.
bool readVec2(const nlohmann::json& j, glm::vec2& out, std::string& err) {
  return parseFloats(j, &out.x, 2, err);
}

// Returns false for an unknown name and leaves r untouched.
bool anchorByName(const std::string& name, UiRect& r) {
  struct Named {
    const char* name;
    glm::vec2 min, max;
  };
  static const Named named[] = {
      {"top-left", {0, 0}, {0, 0}},           {"top", {0.5f, 0}, {0.5f, 0}},
      {"top-right", {1, 0}, {1, 0}},          {"left", {0, 0.5f}, {0, 0.5f}},
      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
      {"bottom-left", {0, 1}, {0, 1}},        {"bottom", {0.5f, 1}, {0.5f, 1}},
      {"bottom-right", {1, 1}, {1, 1}},       {"stretch", {0, 0}, {1, 1}},
  };
  for (const Named& n : named)
    if (name == n.name) {
      r.anchorMin = n.min;
      r.anchorMax = n.max;
      // The pivot follows a point anchor, so "top-left" with pos [20, 20] is 20 px in.
      if (n.min == n.max) r.pivot = n.min;
      // Size is added to the anchors' span, so the default 100x100 would make a stretched element
      // overhang its parent.
      if (name == "stretch") r.size = glm::vec2(0.0f);
      return true;
    }
  return false;
}

// An existing UiRect is reused, so fields the JSON does not mention keep their values. The first
// bad key stops the reading, with the keys before it already applied.
bool readRectShorthand(Object& object, const nlohmann::json& j, std::string& err) {
  if (!j.is_object()) return err = "expected {\"anchor\", \"pos\", \"size\", \"pivot\"}", false;
  const TypeInfo* t = typeInfoOf<UiRect>();
  auto* r = static_cast<UiRect*>(object.getComponent(*t));
  if (!r) r = static_cast<UiRect*>(object.addComponent(*t));
  // nlohmann::json iterates its keys in sorted order, so "anchor" comes before "anchorMax",
  // "anchorMin", "pivot" and "size". Explicit values therefore override what the named anchor set,
  // whatever their order in the scene.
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

void registerUiTypes(Registry& r) {
  r.add<UiRect>("UiRect");
  r.add<Canvas>("Canvas");
  r.add<Text>("Text");
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<DragArea>("DragArea");
  r.add<Joystick>("Joystick");
  r.add<HoldButton>("HoldButton");
  r.add<PlayControls>("PlayControls");
  r.add<Notice>("Notice");
  SceneLoader::addObjectKey("rect", readRectShorthand);
}

}  // namespace pk
