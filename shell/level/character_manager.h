#pragma once
// The character spawner of a level scene: creates the selected character at the level's start
// point, or on the carrier of the shooting range.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class CharacterManager : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>> Chs;
  static inline pk::Ref<pk::Object> SelectedPlayer;
  pk::Ref<pk::Object> PlayerPosition;
  int currentPlayer = 0;
  bool isShooter = false;
  pk::Ref<pk::Object> _parent;

  void awake() override;

  static void describe(pk::TypeBuilder<CharacterManager>& t);
};
