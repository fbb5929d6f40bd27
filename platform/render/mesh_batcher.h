#pragma once
// Turns a frame's mesh draws into a few instanced draws (internal to the renderer; no GL here).
// What lies wholly outside the view, or beyond the fog, is dropped; opaque draws sharing a shape, a
// tessellation and a texture become one draw of many instances, nearest first inside it so hidden
// surfaces fail the depth test before shading. Blended draws keep the scene's order, a run of
// them alike (the foam strips on water) as one draw. The same grouping gathers the sun's shadow
// casters against the sun's view. Everything is rebuilt from the draw list each frame, so a moved,
// recoloured, hidden or new object is drawn as it is now; the buffers keep their capacity, so
// steady frames do not allocate.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/scene_draw_list.h"

namespace pk {

// One draw's per-instance data, as the vertex shader reads it.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec3 normal0{1, 0, 0}, normal1{0, 1, 0}, normal2{0, 0, 1};  // normal matrix columns
  glm::vec4 color{1.0f};
};

// Boxes' faces in the order the box mesh lists them, two triangles each.
inline constexpr int kBoxFaces = 6;
inline constexpr std::uint8_t kAllBoxFaces = 0x3F;

// A run of instances of one mesh in one texture.
struct MeshBatch {
  Primitive kind = Primitive::Box;
  MeshDetail detail = MeshDetail::High;
  std::uint32_t texture = 0;  // GL name; 0 = plain colour
  std::uint32_t first = 0, count = 0;
  // Boxes: bit f set when face f may face the sun in every instance (the others need no shadow).
  std::uint8_t sunFaces = kAllBoxFaces;
};

// Who looks: the clip volume, and how large a unit shows, for picking tessellations.
struct BatchViewer {
  glm::mat4 viewProj{1.0f};
  glm::vec3 eye{0.0f};
  bool byDistance = true;     // perspective: size shrinks with distance from `eye`
  float pixelsAtOne = 1.0f;   // pixels a unit covers at distance 1 (or anywhere, orthographic)
  bool coarsestOnly = false;  // every round shape in its coarsest tessellation
  // Towards the sun (zero: no sun); boxes are then grouped by which of their faces it lights.
  glm::vec3 toLight{0.0f};
  // Off: every draw is its own batch and nothing is culled, in the order of the old one-draw-
  // per-mesh renderer (the reference picture batching must match).
  bool batchAndCull = true;
};

// The tessellation a round shape needs to look smooth at the size it shows.
MeshDetail meshDetailFor(const glm::mat4& world, const BatchViewer& viewer);
// Faint glass casts no shadow, nor does a plane wider than the shadowed square (the ground:
// nothing lies under it, and it would fill the map at full cost).
bool castsShadow(const MeshDraw& d, float shadowHalfSide);

class MeshBatcher {
 public:
  // `textures[id - 1]` is the GL name of TextureId id (0 for a destroyed one: drawn plain).
  void buildView(const SceneDrawList& s, const BatchViewer& viewer,
                 const std::vector<std::uint32_t>& textures);
  // The shadow casters seen from the sun (no textures, no blending, no order within a batch);
  // with `layer`, only the draws i whose layer[i] is `want`.
  void buildCasters(const SceneDrawList& s, const BatchViewer& sun, float shadowHalfSide,
                    const std::vector<std::uint8_t>* layer = nullptr, std::uint8_t want = 0);

  // The rectangle (x0, y0, x1, y1) of the sun's clip space that holds every caster the last
  // buildCasters took (empty, x0 > x1, when it took none). The sun's projection is orthographic.
  const glm::vec4& castersBounds() const { return bounds_; }

  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<MeshBatch>& opaque() const { return opaque_; }
  const std::vector<MeshBatch>& blended() const { return blended_; }
  int culled() const { return culled_; }  // draws dropped as out of view

 private:
  struct Entry {
    std::uint64_t group;
    float distance;  // how near it comes to the eye (for a plane: its own plane's distance)
    std::uint32_t draw;
    MeshDetail detail;
    std::uint32_t texture;
    std::uint8_t sunFaces;
    float centreDistance = 0.0f;  // breaks ties: planes in one plane
    bool operator<(const Entry& o) const {
      if (group != o.group) return group < o.group;
      if (distance != o.distance) return distance < o.distance;
      if (centreDistance != o.centreDistance) return centreDistance < o.centreDistance;
      return draw < o.draw;
    }
  };
  void clear();
  void emit(const SceneDrawList& s, const std::vector<Entry>& entries, std::vector<MeshBatch>& into,
            bool batchEach);

  std::vector<Entry> entries_, blendedEntries_;
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> opaque_, blended_;
  int culled_ = 0;
  glm::vec4 bounds_{1.0f, 1.0f, -1.0f, -1.0f};
};

}  // namespace pk
