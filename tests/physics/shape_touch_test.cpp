// The trigger pass's own touch test against Bullet's contact test: for each pair of shapes a
// course has, thousands of poses around the zone (bodies turned and not, zones turned, thin
// boxes whose margin is cut down) must get Bullet's answer, except within a hair of the surface
// where the two are free to differ by rounding.
#include "platform/physics/shape_touch.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <random>

namespace pk {
namespace {

// Bullet's own answer and how near the surface it was.
struct BulletContact : btCollisionWorld::ContactResultCallback {
  float nearest = 1e9f;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    nearest = std::min(nearest, cp.getDistance());
    return 0;
  }
};

class BulletWorld {
 public:
  BulletWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
  // The nearest contact distance Bullet reports (large when it reports none).
  float nearest(btCollisionObject& a, btCollisionObject& b) {
    BulletContact c;
    world_.contactPairTest(&a, &b, c);
    return c.nearest;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
};

struct ShapeCase {
  const char* name;
  std::function<std::unique_ptr<btCollisionShape>()> body, zone;
  bool turnBody;  // besides the zone, the body is turned at random
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

std::unique_ptr<btCollisionShape> box(float hx, float hy, float hz) {
  auto b = std::make_unique<btBoxShape>(btVector3(hx, hy, hz));
  // As the game's colliders do: a margin no larger than half the thinnest side.
  b->setMargin(std::min(b->getMargin(), 0.5f * std::min({hx, hy, hz})));
  return b;
}

btQuaternion randomTurn(std::mt19937& rng) {
  std::normal_distribution<float> n;
  btQuaternion q(n(rng), n(rng), n(rng), n(rng));
  return q.normalize();
}

class AgreesWithBullet : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(AgreesWithBullet, AtEveryPoseAwayFromTheSurface) {
  const ShapeCase& sc = GetParam();
  const auto bodyShape = sc.body();
  const auto zoneShape = sc.zone();
  btCollisionObject body, zone;
  body.setCollisionShape(bodyShape.get());
  zone.setCollisionShape(zoneShape.get());
  BulletWorld bullet;
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> around(-2.5f, 2.5f);
  int touching = 0, apart = 0, mismatches = 0;
  for (int i = 0; i < 4000; ++i) {
    btTransform zonePose(i % 4 == 0 ? btQuaternion::getIdentity() : randomTurn(rng),
                         btVector3(around(rng), around(rng), around(rng)) * 0.2f);
    zone.setWorldTransform(zonePose);
    btTransform bodyPose(sc.turnBody ? randomTurn(rng) : btQuaternion::getIdentity(),
                         btVector3(around(rng), around(rng), around(rng)));
    body.setWorldTransform(bodyPose);
    const float nearest = bullet.nearest(body, zone);
    if (std::abs(nearest) < 1e-3f) continue;
    const bool expected = nearest <= 0.0f;
    const ShapeTouch got = shapesTouch(body, zone);
    ASSERT_NE(got, ShapeTouch::Unknown) << "pose " << i;
    EXPECT_EQ(shapesTouch(zone, body), got) << "either order, pose " << i;
    if ((got == ShapeTouch::Touching) != expected && ++mismatches <= 5)
      ADD_FAILURE() << "pose " << i << ": Bullet's nearest contact " << nearest << ", body at "
                    << bodyPose.getOrigin().x() << " " << bodyPose.getOrigin().y() << " "
                    << bodyPose.getOrigin().z();
    (expected ? touching : apart)++;
  }
  EXPECT_EQ(mismatches, 0);
  // Both answers are well represented, so the poses do reach the surface from both sides.
  EXPECT_GT(touching, 200);
  EXPECT_GT(apart, 200);
}

INSTANTIATE_TEST_SUITE_P(
    ShapeTouch, AgreesWithBullet,
    ::testing::Values(
        ShapeCase{"RunnerCapsuleAndBox",
                  [] { return std::make_unique<btCapsuleShape>(0.3f, 1.2f); },
                  [] { return box(1.0f, 0.6f, 1.5f); }, false},
        ShapeCase{"TurnedCapsuleAndThinBox",
                  [] { return std::make_unique<btCapsuleShape>(0.3f, 1.2f); },
                  [] { return box(1.2f, 0.02f, 0.8f); }, true},
        ShapeCase{"SphereAndBox", [] { return std::make_unique<btSphereShape>(0.5f); },
                  [] { return box(0.5f, 1.0f, 0.25f); }, false},
        ShapeCase{"CapsuleAndSphere", [] { return std::make_unique<btCapsuleShape>(0.3f, 1.2f); },
                  [] { return std::make_unique<btSphereShape>(0.8f); }, true},
        ShapeCase{"SphereAndSphere", [] { return std::make_unique<btSphereShape>(0.5f); },
                  [] { return std::make_unique<btSphereShape>(1.0f); }, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Pairs it has no exact test for are left to Bullet, unless their bounds are apart.
TEST(ShapeTouch, OtherPairsAreUnknownUnlessTheirBoundsAreApart) {
  const auto crate = box(0.5f, 0.5f, 0.5f);
  const auto zone = box(1.0f, 1.0f, 1.0f);
  const btCylinderShape drum(btVector3(0.5f, 1.0f, 0.5f));
  const btCapsuleShape capsule(0.3f, 1.2f);
  struct Case {
    const btCollisionShape* a;
    const btCollisionShape* b;
    float x;  // a's place along x; b stands at the origin
    ShapeTouch expected;
  };
  const Case cases[] = {
      {crate.get(), zone.get(), 1.0f, ShapeTouch::Unknown},
      {crate.get(), zone.get(), 5.0f, ShapeTouch::Apart},
      {&drum, &capsule, 0.5f, ShapeTouch::Unknown},
      {&drum, &capsule, 3.0f, ShapeTouch::Apart},
      {&capsule, &capsule, 0.4f, ShapeTouch::Unknown},
      {&capsule, &capsule, 0.7f, ShapeTouch::Apart},
  };
  for (const Case& c : cases) {
    btCollisionObject a, b;
    a.setCollisionShape(const_cast<btCollisionShape*>(c.a));
    b.setCollisionShape(const_cast<btCollisionShape*>(c.b));
    a.getWorldTransform().setOrigin(btVector3(c.x, 0.0f, 0.0f));
    EXPECT_EQ(shapesTouch(a, b), c.expected) << c.a->getName() << " at " << c.x;
  }
}

}  // namespace
}  // namespace pk
