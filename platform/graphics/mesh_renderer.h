#pragma once
// MeshRenderer: draws a primitive shape at its object's transform ("box", "sphere", "capsule",
// "cylinder", "plane"; unit sized, scaled by the object) in a material: a colour and an optional
// texture by name. `materials` are extra slots that outfits swap (slot 0 is the main one).
#include <string>
#include <vector>

#include "platform/core/active_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

enum class MeshShape : unsigned char { Box, Sphere, Capsule, Cylinder, Plane };
template <>
struct EnumNames<MeshShape> {
  static constexpr EnumName<MeshShape> table[] = {
      {MeshShape::Box, "box"},         {MeshShape::Sphere, "sphere"},
      {MeshShape::Capsule, "capsule"}, {MeshShape::Cylinder, "cylinder"},
      {MeshShape::Plane, "plane"},
  };
};

class MeshRenderer : public Component {
 public:
  MeshShape mesh = MeshShape::Box;
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  std::string texture;
  std::vector<Color> materials;
  // Multiplies the drawn colour's alpha: a camera fades what hides the runner through this,
  // leaving the colour itself as the scene set it.
  float fade = 1.0f;

  // The colour the renderer draws: slot 0 when materials are set, else `color`.
  const Color& drawColor() const { return materials.empty() ? color : materials.front(); }
  void SetColor(Color c) { color = c; }

  void onEnable() override { ActiveList<MeshRenderer>::add(this, activeSlot); }
  void onDisable() override {
    ActiveList<MeshRenderer>::remove(this, activeSlot, &MeshRenderer::activeSlot);
  }
  std::int32_t activeSlot = -1;

  static void describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("materials", &MeshRenderer::materials)
        .op("SetColor", &MeshRenderer::SetColor);
  }
};

}  // namespace pk
