/*
 * Recolours two meshes from an outfit index. At start the index comes from the store, for the
 * texture set that DatabaseManager reports as current, and goes through the same SelectSkin that
 * MenuRunner and TextureSelection call directly. Each mesh has its own colour list, so an index
 * may suit one mesh and be missing for the other, which is then logged and keeps its colour.
 */
#include "shell/selection/skin_selection.h"

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/store_keys.h"

int selectedSkinOfCurrentSet() {
  return pk::Prefs::getInt(store_keys::selectedTexture(DatabaseManager::GetCurrentCharacterPref()),
                           store_keys::kSelectedTextureDefault);
}

namespace {
// A mesh's material is its main colour (slot 0 when it has slots).
void applyMaterial(pk::MeshRenderer& mesh, const std::vector<pk::Color>& materials, int no,
                   const pk::Object& owner, const char* which) {
  const pk::Color* material = screen::at(materials, no);
  if (!material) {
    pk::Log::warning("SkinSelection on \"" + owner.name() + "\": no " + which + " material " +
                     std::to_string(no) + " (it has " + std::to_string(materials.size()) + ")");
    return;
  }
  const pk::Color& c = *material;
  mesh.color = c;
  // Slot 0 is kept equal to mesh.color; further slots keep their own colours.
  if (!mesh.materials.empty()) mesh.materials.front() = c;
}
}  // namespace

void SkinSelection::start() {
  _skinNum = selectedSkinOfCurrentSet();
  SelectSkin(_skinNum);
}

// Leaves _skinNum alone: start and MenuRunner set it themselves before calling.
void SkinSelection::SelectSkin(int no) {
  if (_shirtMesh) applyMaterial(*_shirtMesh, _shirtMaterials, no, object(), "shirt");
  if (pentMesh) applyMaterial(*pentMesh, _penttMaterials, no, object(), "lower-body");
}

void SkinSelection::describe(pk::TypeBuilder<SkinSelection>& t) {
  t.field("_skinNum", &SkinSelection::_skinNum)
      .field("_shirtMesh", &SkinSelection::_shirtMesh)
      .field("_shirtMaterials", &SkinSelection::_shirtMaterials)
      .field("pentMesh", &SkinSelection::pentMesh)
      .field("_penttMaterials", &SkinSelection::_penttMaterials)
      .op("SelectSkin", &SkinSelection::SelectSkin);
}
