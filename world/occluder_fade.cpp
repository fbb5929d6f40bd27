#include "world/occluder_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/active_list.h"
#include "platform/core/object.h"
#include "platform/graphics/mesh_renderer.h"

namespace pk {
namespace {

// The unit shapes' half extents before the object's scale: boxes and spheres 1 across,
// cylinders and capsules 1 across and 2 tall.
glm::vec3 halfExtents(MeshShape shape) {
  switch (shape) {
    case MeshShape::Cylinder:
    case MeshShape::Capsule:
      return {0.5f, 1.0f, 0.5f};
    default:
      return {0.5f, 0.5f, 0.5f};
  }
}

bool partOf(const Object& o, const Object& target) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &target) return true;
  return false;
}

}  // namespace

bool segmentCrossesBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& lo,
                       const glm::vec3& hi) {
  float t0 = 0.0f, t1 = 1.0f;
  const glm::vec3 d = b - a;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < 1e-7f) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - a[k]) / d[k], tb = (hi[k] - a[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

void OccluderFade::step(const glm::vec3& eye, const Object& target, float alpha, float dt) {
  if (dt <= 0.0f) return;
  const glm::vec3 feet = target.position();
  const glm::vec3 chest = feet + glm::vec3(0.0f, 1.1f, 0.0f);
  const glm::vec3 head = feet + glm::vec3(0.0f, 1.7f, 0.0f);
  const float blend = 1.0f - std::exp(-kRate * dt);
  for (MeshRenderer* m : ActiveList<MeshRenderer>::items()) {
    bool inTheWay = false;
    if (m->mesh != MeshShape::Plane) {
      const glm::mat4 w = m->object().worldMatrix();
      const glm::vec3 centre(w[3]);
      const glm::vec3 h = halfExtents(m->mesh);
      // The world box of the turned, scaled shape: each axis's reach is the sum of the
      // columns' reaches along it.
      const glm::vec3 reach = glm::abs(glm::vec3(w[0])) * h.x + glm::abs(glm::vec3(w[1])) * h.y +
                              glm::abs(glm::vec3(w[2])) * h.z;
      const glm::vec3 lo = centre - reach, hi = centre + reach;
      // The eye's own near clip needs a little room: a box it stands just outside counts too.
      const glm::vec3 pad(0.15f);
      inTheWay = (segmentCrossesBox(eye, chest, lo, hi) || segmentCrossesBox(eye, head, lo, hi) ||
                  segmentCrossesBox(eye, eye, lo - pad, hi + pad)) &&
                 !partOf(m->object(), target);
    }
    const float want = inTheWay ? alpha : 1.0f;
    if (m->fade == want) continue;
    m->fade += (want - m->fade) * blend;
    if (std::fabs(m->fade - want) < 0.01f) m->fade = want;
  }
}

void OccluderFade::clearAll() {
  for (MeshRenderer* m : ActiveList<MeshRenderer>::items()) m->fade = 1.0f;
}

}  // namespace pk
