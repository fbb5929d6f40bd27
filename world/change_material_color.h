#pragma once
// changeMaterialColor: blinks three materials between two colours, col2 first, 0.4 s each, for
// as long as its object is active. The colour changes on the renderer that carries the
// material, so every part drawn by it blinks together.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"
#include "platform/graphics/mesh_renderer.h"

namespace pk {

class changeMaterialColor : public Component {
 public:
  Ref<MeshRenderer> mat;
  Ref<MeshRenderer> mat1;
  Ref<MeshRenderer> mat2;
  Color col1{{1.0f, 1.0f, 1.0f, 1.0f}};
  Color col2{{1.0f, 1.0f, 1.0f, 1.0f}};
  const float wt = 0.4f;

  void start() override { startRoutine(blink()); }

  static void describe(TypeBuilder<changeMaterialColor>& t) {
    t.field("mat", &changeMaterialColor::mat)
        .field("mat1", &changeMaterialColor::mat1)
        .field("mat2", &changeMaterialColor::mat2)
        .field("col1", &changeMaterialColor::col1)
        .field("col2", &changeMaterialColor::col2);
  }

 private:
  void paint(const Color& c);
  Routine blink();
};

}  // namespace pk
