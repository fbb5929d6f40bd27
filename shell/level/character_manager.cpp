/*
 * Puts the selected character into a level as it wakes. The stored selection becomes an index into
 * `Chs`, and the template found there is instantiated either under `_parent`, posed as a shooter,
 * or free-standing at `PlayerPosition`. With a `RunnerKit` the copy also takes on the kit's
 * components, and afterwards the level camera and the runner's input are pointed at each other.
 * The result lands in the static `SelectedPlayer`, shared by every instance.
 */
#include "shell/level/character_manager.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/common/screen_parts.h"
#include "shell/level/runner_kit.h"
#include "shell/progress/store_keys.h"
#include "world/camera_rotate.h"
#include "world/runner_pose.h"

void CharacterManager::awake() {
  // Wide: the stored number may be at either end of the int range.
  const long long stored = store_keys::read(store_keys::kSelectedCharacterInLevel);
  // The store counts from 1 and `Chs` from 0, so a stored 3 becomes index 2.
  if (!screen::inRange(Chs.size(), stored - 1)) {
    // Only reachable by a damaged store or a direct load: play on with the first character.
    pk::Log::warning("CharacterManager: \"SelectedCharacter\" " + std::to_string(stored) +
                     " is not one of the " + std::to_string(Chs.size()) +
                     " characters; spawning the first");
    currentPlayer = 0;
  } else {
    currentPlayer = static_cast<int>(stored - 1);
  }
  // An empty list also arrives here, with index 0, so the result is tested before use. On that
  // early return `SelectedPlayer` keeps whatever it held before.
  pk::Object* source = screen::at(Chs, currentPlayer);
  if (!source) {
    pk::Log::error("CharacterManager: no character template to spawn");
    return;
  }
  pk::Engine& engine = *pk::Engine::current();
  if (isShooter) {
    if (!_parent) pk::Log::warning("CharacterManager: the shooter has no carrier (_parent)");
    pk::Object* p = engine.instantiate(*source, _parent.get());
    // Offset and tilt are local, so they are measured from `_parent` and not from the level's
    // origin.
    p->setLocalPosition({0.16f, -1.65f, 0.185f});
    p->setLocalEulerAngles({-8.4f, -9.0f, 0.0f});
    if (auto* pose = p->getComponent<pk::RunnerPose>()) pose->aiming = true;
    SelectedPlayer = p;
  } else {
    glm::vec3 at{0.0f};
    // `glm::quat` takes w first, so this is the identity rotation.
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    if (PlayerPosition) {
      at = PlayerPosition->position();
      facing = PlayerPosition->rotation();
    } else {
      pk::Log::warning("CharacterManager: no PlayerPosition; spawning at the origin");
    }
    SelectedPlayer = RunnerKit ? runner_kit::spawn(*source, *RunnerKit, at, facing)
                               : engine.instantiate(*source, at, facing);
    if (RunnerKit) followWithCamera(*SelectedPlayer);
  }
}

void CharacterManager::followWithCamera(pk::Object& runner) {
  pk::Object* cam = LevelCamera.get();
  if (!cam) {
    pk::Log::warning("CharacterManager: no LevelCamera; the runner's stick is not camera-relative");
    return;
  }
  // The two links are independent: either component may be absent and the other link is still
  // made.
  if (pk::CameraRotate* orbit = cam->getComponent<pk::CameraRotate>())
    orbit->targetObject = &runner;
  if (pk::ThirdPersonInput* input = runner.getComponent<pk::ThirdPersonInput>())
    input->cameraTransform = cam;
}

void CharacterManager::describe(pk::TypeBuilder<CharacterManager>& t) {
  t.field("Chs", &CharacterManager::Chs)
      .staticField("SelectedPlayer", &CharacterManager::SelectedPlayer)
      .field("PlayerPosition", &CharacterManager::PlayerPosition)
      .field("currentPlayer", &CharacterManager::currentPlayer)
      .field("isShooter", &CharacterManager::isShooter)
      .field("_parent", &CharacterManager::_parent)
      .field("RunnerKit", &CharacterManager::RunnerKit)
      .field("LevelCamera", &CharacterManager::LevelCamera);
}
