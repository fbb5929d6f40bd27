#pragma once
// Carried by every character template; the head-tracking target is for the animator's rig.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class CharacterData : public pk::Component {
 public:
  pk::Ref<pk::Object> HeadTrackObj;

  static void describe(pk::TypeBuilder<CharacterData>& t) {
    t.field("HeadTrackObj", &CharacterData::HeadTrackObj);
  }
};
