#pragma once
// The scenes of the game by the names they are loaded with, and the one way screens load them:
// a load replaces every loaded scene (persistent objects excepted).
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace scene_flow {

inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kCharacterSelection = "CharacterSelection";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
inline constexpr std::string_view kFreeMode = "FreeMode";

inline void load(std::string_view scene) {
  if (pk::Engine* engine = pk::Engine::current()) {
    engine->scenes().loadScene(std::string(scene));
    return;
  }
  pk::Log::error("no engine to load scene \"" + std::string(scene) + "\"");
}

}  // namespace scene_flow
