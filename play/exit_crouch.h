#pragma once
// ExitCrouch: a zone that stands the runner up the moment it enters (the end of a crouch
// passage), through the controller's leave-crouch operation.
#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class ExitCrouch : public pk::Component {
 public:
  pk::Ref<pk::ThirdPersonController> player;

  void start() override;
  void onTriggerEnter(pk::Collider& other) override;

  static void describe(pk::TypeBuilder<ExitCrouch>& t) { t.field("player", &ExitCrouch::player); }
};
