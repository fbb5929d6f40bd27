#include "platform/physics/shape_touch.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace pk {
namespace {

// A shape as its core grown by `radius`: a point or segment (p0..p1) in world space, or a box of
// half extents `half` centred on `pose`.
struct Core {
  enum class Kind : unsigned char { Segment, Box } kind = Kind::Segment;
  btVector3 p0{0, 0, 0}, p1{0, 0, 0};
  btVector3 half{0, 0, 0};
  const btTransform* pose = nullptr;
  btScalar radius = 0;
};

bool coreOf(const btCollisionObject& o, Core& core) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& pose = o.getWorldTransform();
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      core.p0 = core.p1 = pose.getOrigin();
      core.radius = static_cast<const btSphereShape*>(shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      btVector3 axis(0, 0, 0);
      axis[capsule->getUpAxis()] = capsule->getHalfHeight();
      core.p0 = pose(axis);
      core.p1 = pose(-axis);
      core.radius = capsule->getRadius();
      return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      core.kind = Core::Kind::Box;
      core.half = box->getHalfExtentsWithoutMargin();
      core.radius = box->getMargin();
      core.pose = &pose;
      return true;
    }
    default:
      return false;
  }
}

btScalar pointBoxDistance2(const btVector3& p, const btVector3& half) {
  btScalar sum = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::fabs(p[i]) - half[i];
    if (out > 0) sum += out * out;
  }
  return sum;
}

// The squared distance from the segment p0..p1 to the box of `half` extents about the origin.
// Along the segment it is a sum of per-axis squares that changes form only where the segment
// crosses a face plane: between two such crossings it is one quadratic, minimised directly.
btScalar segmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& half) {
  const btVector3 d = p1 - p0;
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const btScalar plane : {-half[i], half[i]}) {
      const btScalar t = (plane - p0[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int at = n++;  // kept in order as they come: at most eight
      for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
      cuts[at] = t;
    }
  }
  btScalar best = std::min(pointBoxDistance2(p0, half), pointBoxDistance2(p1, half));
  for (int k = 0; k + 1 < n && best > 0; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    const btVector3 mid = p0 + d * (btScalar(0.5) * (lo + hi));
    btScalar a = 0, b = 0;
    for (int i = 0; i < 3; ++i) {
      btScalar face;
      if (mid[i] > half[i])
        face = half[i];
      else if (mid[i] < -half[i])
        face = -half[i];
      else
        continue;
      a += d[i] * d[i];
      b += d[i] * (p0[i] - face);
    }
    const btScalar t = a > 0 ? std::clamp(-b / a, lo, hi) : btScalar(0.5) * (lo + hi);
    best = std::min(best, pointBoxDistance2(p0 + d * t, half));
  }
  return best;
}

btScalar segmentPointDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q) {
  const btVector3 d = p1 - p0;
  const btScalar dd = d.length2();
  const btScalar t = dd > 0 ? std::clamp((q - p0).dot(d) / dd, btScalar(0), btScalar(1)) : 0;
  return (p0 + d * t - q).length2();
}

bool boundsApart(const btCollisionObject& a, const btCollisionObject& b) {
  btVector3 aMin, aMax, bMin, bMax;
  a.getCollisionShape()->getAabb(a.getWorldTransform(), aMin, aMax);
  b.getCollisionShape()->getAabb(b.getWorldTransform(), bMin, bMax);
  for (int i = 0; i < 3; ++i) {
    // A shape at no number's place touches nothing.
    if (!std::isfinite(aMin[i]) || !std::isfinite(aMax[i]) || !std::isfinite(bMin[i]) ||
        !std::isfinite(bMax[i]))
      return true;
    if (aMax[i] < bMin[i] || bMax[i] < aMin[i]) return true;
  }
  return false;
}

}  // namespace

ShapeTouch shapesTouch(const btCollisionObject& a, const btCollisionObject& b) {
  Core ca, cb;
  if (!coreOf(a, ca) || !coreOf(b, cb) ||
      (ca.kind == Core::Kind::Box && cb.kind == Core::Kind::Box))
    return boundsApart(a, b) ? ShapeTouch::Apart : ShapeTouch::Unknown;
  if (ca.kind == Core::Kind::Box) std::swap(ca, cb);
  btScalar distance2;
  if (cb.kind == Core::Kind::Box)
    distance2 = segmentBoxDistance2(cb.pose->invXform(ca.p0), cb.pose->invXform(ca.p1), cb.half);
  else if (cb.p0 == cb.p1)
    distance2 = segmentPointDistance2(ca.p0, ca.p1, cb.p0);
  else if (ca.p0 == ca.p1)
    distance2 = segmentPointDistance2(cb.p0, cb.p1, ca.p0);
  else
    return boundsApart(a, b) ? ShapeTouch::Apart : ShapeTouch::Unknown;  // two capsules
  const btScalar reach = ca.radius + cb.radius;
  return distance2 <= reach * reach ? ShapeTouch::Touching : ShapeTouch::Apart;
}

}  // namespace pk
