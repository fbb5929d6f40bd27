#pragma once
// Outfit by material: swaps the colour of the upper-body and lower-body meshes.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/graphics/mesh_renderer.h"

class SkinSelection : public pk::Component {
 public:
  int _skinNum = 0;
  pk::Ref<pk::MeshRenderer> _shirtMesh;
  std::vector<pk::Color> _shirtMaterials;
  pk::Ref<pk::MeshRenderer> pentMesh;
  std::vector<pk::Color> _penttMaterials;

  void start() override;
  void SelectSkin(int no);

  static void describe(pk::TypeBuilder<SkinSelection>& t);
};

// The outfit chosen for the texture set opened last on the character screen.
int selectedSkinOfCurrentSet();
