#pragma once
// ActiveNextObj / HideObject: trigger zones that show or hide another object of the level when
// anything at all enters them (no tag test), on every entry.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace pk {

class ActiveNextObj : public Component {
 public:
  Ref<Object> obj;

  void onTriggerEnter(Collider&) override { OnEnter(); }
  void OnEnter() {
    if (obj) obj->setActive(true);
  }

  static void describe(TypeBuilder<ActiveNextObj>& t) {
    t.field("obj", &ActiveNextObj::obj).op("OnEnter", &ActiveNextObj::OnEnter);
  }
};

class HideObject : public Component {
 public:
  Ref<Object> obj;

  void onTriggerEnter(Collider&) override { OnEnter(); }
  void OnEnter() {
    if (obj) obj->setActive(false);
  }

  static void describe(TypeBuilder<HideObject>& t) {
    t.field("obj", &HideObject::obj).op("OnEnter", &HideObject::OnEnter);
  }
};

}  // namespace pk
