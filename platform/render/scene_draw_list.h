#pragma once
// What the 3D pass draws in one frame. The engine fills it from its scene; the renderer reads it.
// Clear and refill it each frame: its vector keeps its capacity, so steady frames do not allocate.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture_id.h"

namespace pk {

// Unit shapes, scaled by the world matrix:
//   Box       1 x 1 x 1 centred on the origin
//   Sphere    diameter 1
//   Capsule   diameter 1, 2 tall along Y (hemispherical ends)
//   Cylinder  diameter 1, 2 tall along Y
//   Plane     10 x 10 on XZ, facing +Y
enum class Primitive : unsigned char { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kPrimitiveCount = 5;

struct Material {
  glm::vec4 color{1.0f};  // linear-ish RGBA, 0..1; alpha < 1 is blended after opaque draws
  TextureId texture = 0;  // multiplied with color; 0 = plain colour
};

struct MeshDraw {
  Primitive kind = Primitive::Box;
  glm::mat4 world{1.0f};
  Material material;
};

// Two draws that put the same pixels on screen (a frame can be kept when all of its draws do).
inline bool sameLook(const MeshDraw& a, const MeshDraw& b) {
  return a.kind == b.kind && a.world == b.world && a.material.color == b.material.color &&
         a.material.texture == b.material.texture;
}

// The camera looks down its local -Z with +Y up.
struct Camera {
  glm::vec3 position{0.0f, 1.0f, 5.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fovYDegrees = 60.0f;
  float nearPlane = 0.1f;
  float farPlane = 500.0f;
};

struct DirectionalLight {
  glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels (need not be unit)
  glm::vec3 color{1.0f, 0.97f, 0.9f};
  glm::vec3 ambient{0.58f, 0.62f, 0.72f};
};

// A particle: a small flat square turned to the camera, blended over the scene and hidden behind
// what stands in front of it.
struct ParticleDraw {
  glm::vec3 position{0.0f};
  float size = 0.1f;  // edge, world units
  glm::vec4 color{1.0f};
};

// A line of text standing in the world at `position`, turned to the camera, hidden behind what
// stands in front of it. Its characters live in SceneDrawList::textChars.
struct WorldTextDraw {
  glm::vec3 position{0.0f};
  float size = 0.5f;  // line height, world units
  glm::vec4 color{1.0f};
  bool bold = true;
  std::uint32_t first = 0, length = 0;  // UTF-8 bytes in textChars
};

struct SceneDrawList {
  Camera camera;
  DirectionalLight light;
  glm::vec4 skyColor{0.36f, 0.66f, 0.98f, 1.0f};     // overhead
  glm::vec4 horizonColor{0.80f, 0.92f, 1.0f, 1.0f};  // at the horizon; alpha 0 = flat sky
  float fogDistance = 180.0f;  // distance at which objects fade fully into the horizon; <= 0 off
  std::vector<MeshDraw> draws;
  std::vector<ParticleDraw> particles;
  std::vector<WorldTextDraw> texts;
  std::string textChars;

  void clear() {
    draws.clear();
    particles.clear();
    texts.clear();
    textChars.clear();
  }
  void add(Primitive kind, const glm::mat4& world, const Material& material) {
    draws.push_back(MeshDraw{kind, world, material});
  }
  void addParticle(const glm::vec3& position, float size, const glm::vec4& color) {
    particles.push_back(ParticleDraw{position, size, color});
  }
  void addText(const glm::vec3& position, std::string_view utf8, float size, const glm::vec4& color,
               bool bold) {
    const auto first = static_cast<std::uint32_t>(textChars.size());
    textChars.append(utf8);
    texts.push_back(
        WorldTextDraw{position, size, color, bold, first, static_cast<std::uint32_t>(utf8.size())});
  }
  std::string_view textOf(const WorldTextDraw& t) const {
    return std::string_view(textChars).substr(t.first, t.length);
  }
};

}  // namespace pk
