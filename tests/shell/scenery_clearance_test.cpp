// Each mode's scenery stands around its courses, never in them: no prop of a mode's scenery comes
// within a margin of anything of that mode's ten courses that stands above the floor, so a runner
// never runs through a rock, column or crate that is only decoration, and no prop hides the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/asset_paths.h"
#include "app/game_types.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/graphics/mesh_renderer.h"

namespace pk {
namespace {

struct Box {
  glm::vec3 lo{1e9f}, hi{-1e9f};
  std::string name;
  bool overlaps(const Box& o, float margin) const {
    for (int i = 0; i < 3; ++i)
      if (lo[i] > o.hi[i] + margin || hi[i] < o.lo[i] - margin) return false;
    return true;
  }
};

// The unit shape of each mesh (cylinders and capsules are two units tall).
glm::vec3 halfExtent(MeshShape shape) {
  switch (shape) {
    case MeshShape::Cylinder:
    case MeshShape::Capsule:
      return {0.5f, 1.0f, 0.5f};
    case MeshShape::Plane:
      return {5.0f, 0.0f, 5.0f};
    default:
      return {0.5f, 0.5f, 0.5f};
  }
}

// World bounds of every drawn mesh under `root` that rises above the floor (ground cover, water
// and floor markings lie flat at the bottom and are walked over or sit under the course).
void collect(const Object& o, std::vector<Box>& out, const std::string& path) {
  const std::string here = path.empty() ? o.name() : path + "/" + o.name();
  if (const auto* mesh = o.getComponent<MeshRenderer>()) {
    const glm::mat4 m = o.worldMatrix();
    const glm::vec3 h = halfExtent(mesh->mesh);
    Box b;
    b.name = here;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 c{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
      const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
      b.lo = glm::min(b.lo, w);
      b.hi = glm::max(b.hi, w);
    }
    if (b.hi.y > 0.1f) out.push_back(b);
  }
  for (const auto& child : o.children()) collect(*child, out, here);
}

class SceneryClearanceTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    registerGameTypes(registry);
  }
  void TearDown() override { Log::setEcho(true); }
  Registry registry;
  SceneLoader loader{registry, findAssets({}, nullptr).assets};
};

TEST_P(SceneryClearanceTest, PropsKeepClearOfEveryCourse) {
  const std::string mode = GetParam();
  std::string error;
  const Object* scenery = loader.templatePrototype(mode + "Scenery", error);
  ASSERT_NE(scenery, nullptr) << error;
  std::vector<Box> props;
  collect(*scenery, props, "");
  ASSERT_GT(props.size(), 20u) << mode << " scenery has hardly anything standing in it";
  constexpr float kMargin = 0.75f;  // room for the runner's shoulders beside a course's edge
  for (int level = 1; level <= 10; ++level) {
    const std::string name = mode + "Level" + std::to_string(level);
    const Object* course = loader.templatePrototype(name, error);
    ASSERT_NE(course, nullptr) << error;
    std::vector<Box> parts;
    collect(*course, parts, "");
    for (const Box& prop : props)
      for (const Box& part : parts)
        EXPECT_FALSE(prop.overlaps(part, kMargin))
            << mode << " scenery " << prop.name << " stands in " << name << "'s " << part.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneryClearanceTest,
                         ::testing::Values("Forest", "Desert", "Warehouse"));

}  // namespace
}  // namespace pk
