#pragma once
// Whether two collision objects touch, as the trigger pass asks it every step for every pair the
// broadphase keeps near a moving body.
//
// Bullet's contact test answers it by building contact points, and for shapes that overlap it
// runs its penetration solver to find how deep: the most expensive part of a step, for a yes or
// no. The pairs a course meets nearly always are a sphere or capsule body (the runner) against
// a box or sphere zone; for those the answer is exact here: each of these shapes is a core (a
// point, a segment, a box) grown by a radius (a sphere's and capsule's radius, a box's margin,
// as Bullet grows them), and two touch when their cores are no farther apart than the two radii
// together. Any other pair is Unknown and goes to Bullet's test, unless their bounds are apart
// (or not finite: a shape at no number's place touches nothing).
class btCollisionObject;

namespace pk {

enum class ShapeTouch : unsigned char { Apart, Touching, Unknown };

ShapeTouch shapesTouch(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace pk
