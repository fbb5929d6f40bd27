#pragma once
// The character spawner of a level scene: creates the selected character at the level's start
// point, or on the carrier of the shooting range. With a `RunnerKit` (the adventure levels) the
// character becomes the runner: it carries the kit's controller and input, the `LevelCamera`'s
// orbit follows it, and its stick turns with that camera.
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
  pk::Ref<pk::Object> RunnerKit;    // template; none: a still figure (the range's shooter)
  pk::Ref<pk::Object> LevelCamera;  // the camera that orbits the runner

  void awake() override;

  static void describe(pk::TypeBuilder<CharacterManager>& t);

 private:
  void followWithCamera(pk::Object& runner);
};
