// Batching and culling of mesh draws, without GL: what is out of view is dropped and nothing
// else, every visible draw lands in exactly one instance with its own transform and colour, and
// draws share a batch only when they share a mesh and a texture.
#include "platform/render/mesh_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace pk {
namespace {

glm::mat4 at(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f), float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// A camera at the origin looking down -Z, 60 degrees tall, 16:9, far plane at 100.
BatchViewer camera() {
  BatchViewer v;
  const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
  v.viewProj = proj;  // the view is the identity
  v.eye = glm::vec3(0.0f);
  v.pixelsAtOne = 360.0f / std::tan(glm::radians(30.0f));
  return v;
}

const std::vector<std::uint32_t> kTextures{701, 0, 703};  // id 2 was destroyed

TEST(MeshBatcher, CullsOnlyWhatIsWhollyOutOfView) {
  struct Case {
    const char* what;
    Primitive kind;
    glm::mat4 world;
    bool visible;
  };
  const Case cases[] = {
      {"ahead", Primitive::Box, at({0, 0, -10}), true},
      {"behind the camera", Primitive::Box, at({0, 0, 10}), false},
      {"far to the left", Primitive::Sphere, at({-60, 0, -10}), false},
      {"beyond the far plane", Primitive::Box, at({0, 0, -140}), false},
      {"centre out of view, edge in it", Primitive::Box, at({-20, 0, -10}, {24, 1, 1}), true},
      {"long side turned into view", Primitive::Box, at({-22, 0, -10}, {1, 1, 30}, 90.0f), true},
      {"tall capsule reaching down into view", Primitive::Capsule, at({0, 10, -10}, {1, 5, 1}),
       true},
      {"ground plane centred behind, spreading ahead", Primitive::Plane,
       at({0, -1, 20}, {10, 1, 10}), true},
      {"small plane behind", Primitive::Plane, at({0, -1, 20}, {0.5f, 1, 0.5f}), false},
  };
  for (const Case& c : cases) {
    SceneDrawList s;
    s.add(c.kind, c.world, {{0.5f, 0.5f, 0.5f, 1.0f}, 0});
    MeshBatcher b;
    b.buildView(s, camera(), kTextures);
    EXPECT_EQ(b.instances().size(), c.visible ? 1u : 0u) << c.what;
    EXPECT_EQ(b.culled(), c.visible ? 0 : 1) << c.what;

    BatchViewer reference = camera();
    reference.batchAndCull = false;
    b.buildView(s, reference, kTextures);
    EXPECT_EQ(b.instances().size(), 1u) << c.what << ": the reference path culls nothing";
  }
}

TEST(MeshBatcher, EveryVisibleDrawIsOneInstanceInABatchOfItsMeshAndTexture) {
  SceneDrawList s;
  // Boxes and far spheres (one tessellation) in plain colour, two textured boxes, a box whose
  // texture was destroyed (drawn plain), and one out of view.
  for (int i = 0; i < 6; ++i)
    s.add(Primitive::Box, at({static_cast<float>(i) - 3.0f, 0, -8.0f - static_cast<float>(i)}),
          {{0.1f * static_cast<float>(i), 0.2f, 0.3f, 1}, 0});
  for (int i = 0; i < 4; ++i)
    s.add(Primitive::Sphere, at({static_cast<float>(i), 2, -60}, glm::vec3(0.3f)),
          {{0.9f, 0.1f * static_cast<float>(i), 0.0f, 1}, 0});
  s.add(Primitive::Box, at({0, 1, -5}), {{1, 1, 1, 1}, 1});
  s.add(Primitive::Box, at({1, 1, -6}), {{1, 1, 1, 1}, 3});
  s.add(Primitive::Box, at({2, 1, -7}), {{0.4f, 0.4f, 0.4f, 1}, 2});
  s.add(Primitive::Box, at({0, 0, 30}), {{1, 0, 0, 1}, 0});

  MeshBatcher b;
  b.buildView(s, camera(), kTextures);
  EXPECT_EQ(b.culled(), 1);
  ASSERT_EQ(b.instances().size(), s.draws.size() - 1);

  // Each drawn mesh appears once, with its transform and colour, in a batch of its kind.
  std::vector<int> seen(s.draws.size(), 0);
  std::uint32_t next = 0;
  for (const MeshBatch& batch : b.opaque()) {
    EXPECT_EQ(batch.first, next) << "batches tile the instance stream";
    next += batch.count;
    for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      const MeshInstance& inst = b.instances()[i];
      for (std::size_t d = 0; d < s.draws.size(); ++d) {
        if (s.draws[d].world != inst.model || s.draws[d].material.color != inst.color) continue;
        ++seen[d];
        EXPECT_EQ(s.draws[d].kind, batch.kind);
        const TextureId id = s.draws[d].material.texture;
        EXPECT_EQ(batch.texture, id ? kTextures[id - 1] : 0u);
      }
    }
  }
  EXPECT_EQ(next, b.instances().size());
  for (std::size_t d = 0; d + 1 < s.draws.size(); ++d) EXPECT_EQ(seen[d], 1) << "draw " << d;
  EXPECT_EQ(seen.back(), 0) << "the culled box is not drawn";

  // Plain boxes (the destroyed texture's among them), spheres, and one batch per live texture.
  ASSERT_EQ(b.opaque().size(), 4u);
  EXPECT_EQ(b.opaque()[0].kind, Primitive::Box);
  EXPECT_EQ(b.opaque()[0].count, 7u);
  EXPECT_EQ(b.opaque()[1].kind, Primitive::Sphere);
  EXPECT_EQ(b.opaque()[1].count, 4u);
  EXPECT_EQ(b.opaque()[2].texture, 701u);
  EXPECT_EQ(b.opaque()[3].texture, 703u);
}

TEST(MeshBatcher, OpaqueInstancesRunNearestFirstAndPlanesLast) {
  SceneDrawList s;
  s.add(Primitive::Plane, at({0, -1, -5}, glm::vec3(0.5f)), {{1, 1, 1, 1}, 0});
  for (float z : {-30.0f, -5.0f, -12.0f, -8.0f}) s.add(Primitive::Box, at({0, 0, z}), {});
  MeshBatcher b;
  b.buildView(s, camera(), kTextures);
  ASSERT_EQ(b.opaque().size(), 2u);
  EXPECT_EQ(b.opaque()[1].kind, Primitive::Plane);
  std::vector<float> z;
  for (std::uint32_t i = 0; i < b.opaque()[0].count; ++i) z.push_back(b.instances()[i].model[3].z);
  EXPECT_EQ(z, (std::vector<float>{-5.0f, -8.0f, -12.0f, -30.0f}));
}

// Of two wide planes, the one whose own plane lies nearer the eye covers the other where both
// show, so it is drawn first; planes in one plane keep the nearer centre first.
TEST(MeshBatcher, PlanesNearerTheEyeInTheirOwnPlaneComeFirst) {
  struct Case {
    const char* what;
    glm::mat4 first, second;  // as the batch must order them; the scene lists them the other way
  };
  const glm::mat4 ground = at({0, -2, -5}, {60, 1, 60});
  const Case cases[] = {
      {"water over the ground, whose centre is nearer", at({0, -1.9f, -80}, {2, 1, 15}), ground},
      {"water off to the side, over the ground", at({-30, -1.9f, -40}, {2, 1, 15}), ground},
      {"a ground, and a deck below it out of sight", ground, at({0, -3.0f, -20}, {3, 1, 3})},
      {"one plane: the nearer centre", at({0, -2, -10}, {5, 1, 5}), at({0, -2, -40}, {6, 1, 6})},
  };
  for (const Case& c : cases) {
    SceneDrawList s;
    s.add(Primitive::Plane, c.second, {{0.4f, 0.6f, 0.3f, 1}, 0});
    s.add(Primitive::Plane, c.first, {{0.2f, 0.5f, 0.8f, 1}, 0});
    MeshBatcher b;
    b.buildView(s, camera(), kTextures);
    ASSERT_EQ(b.opaque().size(), 1u) << c.what;
    ASSERT_EQ(b.instances().size(), 2u) << c.what;
    EXPECT_EQ(b.instances()[0].model, c.first) << c.what;
    EXPECT_EQ(b.instances()[1].model, c.second) << c.what;
  }
}

// With the sun given, boxes carry the faces it can light (+Z, -Z, +X, -X, +Y, -Y as bits 0-5),
// so the others can skip the shadow lookup; boxes lit differently never share a batch.
TEST(MeshBatcher, BoxesKnowWhichOfTheirFacesTheSunCanLight) {
  struct Case {
    glm::vec3 toLight;
    glm::mat4 world;
    std::uint8_t faces;
  } cases[] = {
      {{0, 1, 0}, at({0, 0, -5}), 0b011111},                         // overhead: the sides edge-on
      {{0.3f, 0.8f, 0.5f}, at({0, 0, -5}), 0b010101},                // +X, +Y, +Z
      {{0.3f, 0.8f, 0.5f}, at({0, 0, -5}, {2, 0.5f, 3}), 0b010101},  // scale keeps the faces
      {{0.3f, 0.8f, 0.5f}, at({0, 0, -5}, glm::vec3(1), 180), 0b011010},  // turned round
      {{0.3f, 0.8f, 0.5f}, at({0, 0, -5}, {-1, 1, 1}), 0b011001},         // mirrored in x
      {{0.3f, 0.8f, 0.5f}, at({0, 0, -5}, {0, 1, 1}), 0b111111},          // flat: every face
      {{0, 0, 0}, at({0, 0, -5}), 0b111111},                              // no sun
  };
  for (const Case& c : cases) {
    SceneDrawList s;
    s.add(Primitive::Box, c.world, {});
    BatchViewer v = camera();
    v.toLight = c.toLight == glm::vec3(0) ? c.toLight : glm::normalize(c.toLight);
    MeshBatcher b;
    b.buildView(s, v, kTextures);
    ASSERT_EQ(b.opaque().size(), 1u);
    EXPECT_EQ(b.opaque()[0].sunFaces, c.faces)
        << "to the sun " << c.toLight.x << ", " << c.toLight.y << ", " << c.toLight.z;
  }

  SceneDrawList s;
  for (float yaw : {0.0f, 180.0f, 0.0f}) s.add(Primitive::Box, at({0, 0, -5}, {1, 1, 1}, yaw), {});
  BatchViewer v = camera();
  v.toLight = glm::normalize(glm::vec3(0.3f, 0.8f, 0.5f));
  MeshBatcher b;
  b.buildView(s, v, kTextures);
  ASSERT_EQ(b.opaque().size(), 2u);
  EXPECT_EQ(b.opaque()[0].count + b.opaque()[1].count, 3u);
  EXPECT_NE(b.opaque()[0].sunFaces, b.opaque()[1].sunFaces);
}

TEST(MeshBatcher, BlendedDrawsKeepTheScenesOrderAlikeRunsSharingADraw) {
  SceneDrawList s;
  s.add(Primitive::Box, at({0, 0, -20}), {{1, 0, 0, 0.5f}, 0});
  s.add(Primitive::Box, at({0, 0, -5}), {{0, 1, 0, 1.0f}, 0});
  s.add(Primitive::Box, at({0, 0, -10}), {{0, 0, 1, 0.5f}, 0});
  s.add(Primitive::Sphere, at({0, 0, -15}), {{0, 0, 1, 0.5f}, 0});
  s.add(Primitive::Box, at({0, 0, -30}), {{0, 0, 1, 0.25f}, 0});
  s.add(Primitive::Box, at({1, 0, -30}), {{0, 0, 1, 0.25f}, 3});
  MeshBatcher b;
  b.buildView(s, camera(), kTextures);
  // The two boxes before the ball share a draw; the ball, the box after it and the textured
  // box each start one.
  struct Run {
    Primitive kind;
    std::uint32_t count;
  };
  const Run runs[] = {
      {Primitive::Box, 2}, {Primitive::Sphere, 1}, {Primitive::Box, 1}, {Primitive::Box, 1}};
  ASSERT_EQ(b.blended().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b.blended()[i].kind, runs[i].kind) << "run " << i;
    EXPECT_EQ(b.blended()[i].count, runs[i].count) << "run " << i;
  }
  EXPECT_EQ(b.blended()[3].texture, 703u);
  // Instance by instance, the scene's order.
  const float expected[] = {-20.0f, -10.0f, -15.0f, -30.0f, -30.0f};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(b.instances()[b.blended()[0].first + static_cast<std::uint32_t>(i)].model[3].z,
              expected[i]);
}

TEST(MeshBatcher, NormalsFollowNonUniformScale) {
  // A box squashed to a slab and turned: its normal matrix is the inverse transpose, so a face
  // normal stays perpendicular to the face.
  SceneDrawList s;
  s.add(Primitive::Box, at({0, 0, -10}, {4, 0.5f, 1}, 30.0f), {});
  MeshBatcher b;
  b.buildView(s, camera(), kTextures);
  ASSERT_EQ(b.instances().size(), 1u);
  const MeshInstance& i = b.instances()[0];
  const glm::mat3 n(i.normal0, i.normal1, i.normal2);
  const glm::vec3 faceTangent = glm::mat3(i.model) * glm::vec3(0, 0, 1);  // lies in the +X face
  EXPECT_NEAR(glm::dot(n * glm::vec3(1, 0, 0), faceTangent), 0.0f, 1e-5f);
}

TEST(MeshBatcher, CastersLeaveOutGlassTheGroundAndWhatTheSunDoesNotSee) {
  // The sun straight overhead looking down on a 56 m square around the origin.
  BatchViewer sun;
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 80, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  sun.viewProj = glm::ortho(-28.0f, 28.0f, -28.0f, 28.0f, 0.0f, 160.0f) * view;
  sun.byDistance = false;
  sun.pixelsAtOne = 1024.0f / 56.0f;
  struct Case {
    const char* what;
    Primitive kind;
    glm::mat4 world;
    float alpha;
    bool casts;
  };
  const Case cases[] = {
      {"a crate", Primitive::Box, at({3, 1, 3}), 1.0f, true},
      {"a half-clear pane", Primitive::Box, at({3, 1, 3}), 0.6f, true},
      {"faint glass", Primitive::Box, at({3, 1, 3}), 0.4f, false},
      {"the ground", Primitive::Plane, at({0, 0, 0}, {20, 1, 20}), 1.0f, false},
      {"a small roof", Primitive::Plane, at({0, 3, 0}, {0.4f, 1, 0.4f}), 1.0f, true},
      {"a crate beyond the square", Primitive::Box, at({80, 1, 0}), 1.0f, false},
      {"a long beam reaching in", Primitive::Box, at({40, 1, 0}, {30, 1, 1}), 1.0f, true},
  };
  for (const Case& c : cases) {
    SceneDrawList s;
    s.add(c.kind, c.world, {{1, 1, 1, c.alpha}, 0});
    MeshBatcher b;
    b.buildCasters(s, sun, 28.0f);
    EXPECT_EQ(b.instances().size(), c.casts ? 1u : 0u) << c.what;
  }
}

}  // namespace
}  // namespace pk

namespace pk {
namespace {

// A plane's grid follows its size in the world, not on screen: near or far, the foam on water
// is one cell, a ten-metre deck a few, the ground the full grid; in the shadow map, where only
// its depth counts, every plane is one cell.
TEST(MeshBatcher, PlanesTakeAGridOfTheirSizeInTheWorld) {
  struct Case {
    const char* what;
    glm::vec3 scale;
    MeshDetail detail;
  };
  const Case cases[] = {
      {"a strip of foam", {0.24f, 1, 0.018f}, MeshDetail::Low},
      {"a 2.5 m mat", {0.25f, 1, 0.25f}, MeshDetail::Low},
      {"a ten-metre deck", {1, 1, 0.6f}, MeshDetail::Medium},
      {"a long stretch of water", {2.17f, 1, 15.2f}, MeshDetail::High},
      {"the ground", {60, 1, 60}, MeshDetail::High},
  };
  for (const Case& c : cases)
    for (float z : {-4.0f, -30.0f, -90.0f}) {
      SceneDrawList s;
      s.add(Primitive::Plane, at({0, -1, z}, c.scale), {});
      MeshBatcher b;
      b.buildView(s, camera(), kTextures);
      ASSERT_EQ(b.opaque().size(), 1u) << c.what;
      EXPECT_EQ(b.opaque()[0].detail, c.detail) << c.what << " at " << z;
    }
  BatchViewer sun;
  sun.viewProj = glm::ortho(-28.0f, 28.0f, -28.0f, 28.0f, 0.0f, 160.0f) *
                 glm::lookAt(glm::vec3(0, 80, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  sun.byDistance = false;
  SceneDrawList s;
  s.add(Primitive::Plane, at({0, 0, 0}, {2.17f, 1, 3}), {});
  MeshBatcher b;
  b.buildCasters(s, sun, 28.0f);
  ASSERT_EQ(b.opaque().size(), 1u);
  EXPECT_EQ(b.opaque()[0].detail, MeshDetail::Tiny);
}

}  // namespace
}  // namespace pk
