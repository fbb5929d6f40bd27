// A particle burst driven frame by frame: every quad born at the object, fading with age, gone
// after its lifetime (in game time: a paused game holds the burst), replaced by a new Play,
// cleared by Stop, and bursts of unusable sizes refused safely.
#include "platform/effects/particle_effect.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/effects_types.h"

namespace pk {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerEffectsTypes(registry);
    Log::setEcho(false);
    Time::reset();
    Time::setTimeScale(1.0f);
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    Object proto("Burst");
    proto.setLocalPosition({1.0f, 2.0f, 3.0f});
    ParticleEffect* e = proto.addComponent<ParticleEffect>();
    e->count = 10;
    e->lifetime = 0.5f;
    e->speed = 2.0f;
    effect = engine->instantiate(proto)->getComponent<ParticleEffect>();
  }
  void TearDown() override {
    engine.reset();
    Time::setTimeScale(1.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.1f);
  }

  Registry registry;
  std::unique_ptr<Engine> engine;
  ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, BurstFadesAndEndsAfterItsLifetime) {
  EXPECT_FALSE(effect->isPlaying());
  effect->Play();
  ASSERT_EQ(effect->aliveCount(), 10);
  for (const Particle& p : effect->particles()) {
    EXPECT_EQ(p.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(effect->alphaOf(p), 1.0f);
  }
  frames(2);  // 0.2 s of 0.5 s
  ASSERT_EQ(effect->aliveCount(), 10);
  for (int i = 0; i < effect->aliveCount(); ++i) {
    const Particle& p = effect->particles()[static_cast<std::size_t>(i)];
    EXPECT_NEAR(effect->alphaOf(p), 0.6f, 1e-4f);
    EXPECT_GT(glm::length(p.position - glm::vec3(1.0f, 2.0f, 3.0f)), 0.1f);  // thrown outward
  }
  frames(3);
  EXPECT_EQ(effect->aliveCount(), 0);
  EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, PausedGameHoldsTheBurstAndPlayRestartsIt) {
  effect->Play();
  frames(2);
  Time::setTimeScale(0.0f);
  frames(20);
  EXPECT_EQ(effect->aliveCount(), 10);
  Time::setTimeScale(1.0f);
  frames(2);
  effect->Play();  // a new burst replaces the old one, born again at full strength
  EXPECT_EQ(effect->aliveCount(), 10);
  EXPECT_FLOAT_EQ(effect->alphaOf(effect->particles().front()), 1.0f);
  frames(2);
  effect->Stop();
  EXPECT_EQ(effect->aliveCount(), 0);
  EXPECT_EQ(effect->playCount(), 2u);
}

TEST_F(ParticleEffectTest, UnusableBurstSizesAreRefusedSafely) {
  struct Case {
    int count;
    float lifetime;
    int alive;
  };
  const Case cases[] = {
      {-5, 0.5f, 0}, {0, 0.5f, 0}, {100000, 0.5f, 256}, {10, 0.0f, 0}, {10, -1.0f, 0}};
  for (const Case& c : cases) {
    effect->count = c.count;
    effect->lifetime = c.lifetime;
    effect->Play();
    EXPECT_EQ(effect->aliveCount(), c.alive) << c.count << " " << c.lifetime;
    frames(1);
    for (int i = 0; i < effect->aliveCount(); ++i)
      EXPECT_LE(effect->alphaOf(effect->particles()[static_cast<std::size_t>(i)]), 1.0f);
  }
}

}  // namespace
}  // namespace pk
