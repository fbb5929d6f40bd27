/*
 * Reads and writes the members that a console path names on a referenced object. The reference is
 * looked up in the handle table on each use, and the member name is tried against a fixed list of
 * object and UI members before the registered fields of the components. Reading through a missing
 * reference gives null, or false for the active flags, while writing through one throws. Text for
 * the fixed members is parsed before the member is changed.
 */
#include "platform/automation/console_members.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/automation/console_numbers.h"
#include "platform/automation/console_session.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace pk {
namespace {

// Gives degrees from 0 up to 360, so -90 reads as 270. Rounding has to come before the wrap:
// -0.0004 rounds to zero and stays there, where unrounded it would turn into about 359.9996.
glm::vec3 eulerDegrees(const glm::quat& q) {
  glm::vec3 e = glm::degrees(glm::eulerAngles(q));
  for (int i = 0; i < 3; ++i) {
    e[i] = std::round(e[i] * 1000.0f) / 1000.0f;  // print what a designer typed, not 1e-6 noise
    if (e[i] < 0.0f) e[i] += 360.0f;
    if (e[i] >= 360.0f) e[i] -= 360.0f;
  }
  return e;
}

// Vectors print rounded to 4 decimals: float transforms are never exact.
Value roundedVec(glm::vec3 v) {
  for (int i = 0; i < 3; ++i) v[i] = std::round(v[i] * 10000.0f) / 10000.0f;
  return Value(v);
}

}  // namespace

// Null when the value is not a reference or the handle table finds nothing for its handle.
Object* objectOf(const Value& v) {
  auto* h = v.as<ObjectHandle>();
  if (!h) return nullptr;
  Tracked* t = HandleTable::get(h->handle);
  if (!t) return nullptr;
  if (auto* o = dynamic_cast<Object*>(t)) return o;
  // Whatever is not an Object is taken to be a Component without a check, here and in componentOf.
  // A third kind of Tracked would need its own branch in both.
  return &static_cast<Component*>(t)->object();
}

Component* componentOf(const Value& v) {
  auto* h = v.as<ObjectHandle>();
  if (!h) return nullptr;
  Tracked* t = HandleTable::get(h->handle);
  if (!t || dynamic_cast<Object*>(t)) return nullptr;
  return static_cast<Component*>(t);
}

// The first match wins, so the order settles clashes. A registered field called "name" or
// "position" is not reached from here, and one called "value" only on an object without a Slider.
Value readMember(const Value& ref, const std::string& m) {
  Object* o = objectOf(ref);
  if (!o) {
    // A missing object counts as inactive rather than null, so a script can check for false
    // without knowing whether the object still exists.
    if (m == "active" || m == "activeSelf") return Value(false);
    return Value();  // a member of a missing reference reads null
  }
  if (m == "active") return Value(o->activeInHierarchy());
  if (m == "activeSelf") return Value(o->activeSelf());
  if (m == "name") return Value(o->name());
  if (m == "tag") return Value(o->tag());
  // Gives the parent's name as text, not a reference, so a path can't step on from it to the
  // parent's members.
  if (m == "parent") return o->parent() ? Value(o->parent()->name()) : Value();
  if (m == "position") return roundedVec(o->position());
  if (m == "localPosition") return roundedVec(o->localPosition());
  if (m == "rotation") return Value(eulerDegrees(o->rotation()));
  if (m == "localRotation") return Value(eulerDegrees(o->localRotation()));
  if (m == "localScale") return roundedVec(o->localScale());
  if (m == "text") {
    if (auto* t = o->getComponent<Text>()) return Value(t->text);
  } else if (m == "color") {
    // On an object with both a Text and an Image, the Text's color answers.
    if (auto* t = o->getComponent<Text>()) return Value(t->color);
    if (auto* i = o->getComponent<Image>()) return Value(i->color);
  } else if (m == "interactable") {
    if (auto* b = o->getComponent<Button>()) return Value(b->interactable);
    if (auto* s = o->getComponent<Slider>()) return Value(s->interactable);
  } else if (m == "value") {
    if (auto* s = o->getComponent<Slider>()) return Value(s->value);
  } else if (m == "fill") {
    if (auto* i = o->getComponent<Image>()) return Value(i->fillAmount);
  } else if (m == "sprite") {
    if (auto* i = o->getComponent<Image>()) return i->sprite.empty() ? Value() : Value(i->sprite);
    // Ends the search, unlike the other UI members: without an Image the answer is null, and
    // component fields are not tried.
    return Value();
  } else if (m == "enabled") {
    // Needs a reference to a component. For a plain object reference the name falls through to the
    // registered fields.
    if (Component* c = componentOf(ref)) return Value(c->enabled());
  }
  // A field of the referenced component (or of any component on the object that has it).
  if (Component* c = componentOf(ref))
    if (const FieldInfo* f = c->type().findField(m)) return f->get(c);
  // The referenced component has been asked already. Among the rest, the first in the object's
  // list that has the field answers.
  for (const auto& c : o->components())
    if (const FieldInfo* f = c->type().findField(m)) return f->get(c.get());
  throw ConsoleError{"\"" + o->path() + "\" has no " + m};
}

// Follows the order of readMember, but color, parent and localScale have no branch here, so those
// names can only reach a registered field. A name that finds neither throws.
void writeMember(const Value& ref, const std::string& m, const std::string& text) {
  Object* o = objectOf(ref);
  if (!o) throw ConsoleError{"the reference is null"};
  // These helpers parse only when a branch calls them, so the text is held to the type of the
  // member being set, and a bad word throws before the assignment.
  auto asBool = [&]() {
    if (text == "true") return true;
    if (text == "false") return false;
    throw ConsoleError{"expected true or false, got " + text};
  };
  auto asFloat = [&]() {
    double d;
    // a slider or a fill at nan or inf would pass it on to every binding and every frame
    if (!parseDecimal(text, d) || !std::isfinite(d))
      throw ConsoleError{"expected a finite number, got " + text};
    return static_cast<float>(d);
  };
  auto asVec = [&]() {
    glm::vec3 v;
    std::string err;
    // Fills all three coordinates through the address of x, relying on glm keeping x, y and z side
    // by side.
    if (!parseFloats(Value(text), &v.x, 3, err)) throw ConsoleError{err};
    return v;
  };
  // Both names set the object's own flag, though readMember answers "active" from
  // activeInHierarchy, so writing true need not read back as true.
  if (m == "active" || m == "activeSelf") return o->setActive(asBool());
  if (m == "name") return o->setName(text);
  if (m == "tag") return o->setTag(text);
  if (m == "position") return o->setPosition(asVec());
  if (m == "localPosition") return o->setLocalPosition(asVec());
  // Scripts give degrees and glm's quaternion wants radians. The local setter below takes the
  // degrees as typed.
  if (m == "rotation") return o->setRotation(glm::quat(glm::radians(asVec())));
  if (m == "localRotation") return o->setLocalEulerAngles(asVec());
  if (m == "text")
    if (auto* t = o->getComponent<Text>()) return void(t->text = text);
  if (m == "interactable") {
    if (auto* b = o->getComponent<Button>()) return void(b->interactable = asBool());
    if (auto* s = o->getComponent<Slider>()) return void(s->interactable = asBool());
  }
  if (m == "value")  // as a player's drag: the change bindings run
    if (auto* s = o->getComponent<Slider>()) return s->SetValue(asFloat());
  if (m == "fill")
    if (auto* i = o->getComponent<Image>()) return i->SetFill(asFloat());
  // The word null clears the sprite, matching readMember, which reads an empty sprite as null.
  if (m == "sprite")
    if (auto* i = o->getComponent<Image>()) return void(i->sprite = text == "null" ? "" : text);
  if (m == "enabled")
    if (Component* c = componentOf(ref)) return c->setEnabled(asBool());
  // The field's own set converts the text; when it refuses, its message is thrown with the
  // member's name in front.
  auto setField = [&](Component* c, const FieldInfo* f) {
    std::string err;
    if (!f->set(c, Value(text), err)) throw ConsoleError{m + ": " + err};
  };
  if (Component* c = componentOf(ref))
    if (const FieldInfo* f = c->type().findField(m)) return setField(c, f);
  // Same search order as in readMember, so a registered field is written on the component it would
  // be read from.
  for (const auto& c : o->components())
    if (const FieldInfo* f = c->type().findField(m)) return setField(c.get(), f);
  throw ConsoleError{"cannot set " + m + " of \"" + o->path() + "\""};
}

}  // namespace pk
