/*
 * Gives the registry one entry for each of seven selection components, pairing the C++ type with
 * the name it is registered under.
 */
#include "shell/selection/selection_types.h"

#include "shell/selection/character_data.h"
#include "shell/selection/character_selection.h"
#include "shell/selection/level_selection_script.h"
#include "shell/selection/menu_runner.h"
#include "shell/selection/skin_selection.h"
#include "shell/selection/skin_selection1.h"
#include "shell/selection/texture_selection.h"

namespace pk {

void registerSelectionTypes(Registry& r) {
  // The name is a separate string, so renaming a class leaves its registered name unchanged.
  r.add<CharacterData>("CharacterData");
  r.add<CharacterSelection>("CharacterSelection");
  r.add<TextureSelection>("TextureSelection");
  r.add<SkinSelection>("SkinSelection");
  r.add<SkinSelection1>("SkinSelection1");
  r.add<LevelSelectionScript>("LevelSelectionScript");
  r.add<MenuRunner>("MenuRunner");
}

}  // namespace pk
