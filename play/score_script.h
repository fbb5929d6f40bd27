#pragma once
// ScoreScript: on every shootable object (the one carrying the collider): its points, the intact
// target removed when it is hit and the broken target shown in its place. One removed without
// being hit (a drone flown off) tells the shooting handler it is lost.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

class ScoreScript : public pk::Component {
 public:
  int Score = 0;
  pk::Ref<pk::Object> parent;
  pk::Ref<pk::Object> BrokenObj;
  bool hit = false;  // scored: its removal is the hit's, not a loss

  void onDestroy() override;

  static void describe(pk::TypeBuilder<ScoreScript>& t) {
    t.field("Score", &ScoreScript::Score)
        .field("parent", &ScoreScript::parent)
        .field("BrokenObj", &ScoreScript::BrokenObj)
        .field("hit", &ScoreScript::hit);
  }
};
