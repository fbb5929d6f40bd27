// The tween facility driven frame by frame: values handed over by name, the exact end value,
// the completion call, game time (time scale 0 stands still), chaining from a callback, bad
// names, and the tween ending with its object.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/tweener.h"

namespace pk {
namespace {

// Records what a tween calls, in order, so the tests can compare whole sequences. The tween finds
// these methods by the names registered in describe, not by their C++ names.
struct Counter : Component {
  std::vector<float> values;
  std::vector<int> whole;
  int completions = 0;
  bool chain = false;
  void Set(float v) { values.push_back(v); }
  void SetWhole(int v) { whole.push_back(v); }
  void Done() {
    ++completions;
    if (chain) {
      // Cleared before the new tween starts, so the chain is one link long and the second
      // completion ends it.
      chain = false;
      Tweener::value(*this, 10.0f, 20.0f, 0.1f, "Set", "Done", Ease::Linear);
    }
  }
  // Has no effect; it is there as a registered operation of the wrong shape for the refusal test.
  void Twice(float, float) {}
  static void describe(TypeBuilder<Counter>& t) {
    t.op("Set", &Counter::Set)
        .op("SetWhole", &Counter::SetWhole)
        .op("Done", &Counter::Done)
        .op("Twice", &Counter::Twice);
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTweenTypes(registry);
    registry.add<Counter>("TweenTestCounter");
    Log::setEcho(false);
    // Time is shared by the whole program, so a time scale or clock left by another test is
    // cleared before the engine is built.
    Time::reset();
    engine = std::make_unique<Engine>(registry, std::filesystem::temp_directory_path());
    Object proto("Panel");
    proto.addComponent<Counter>();
    // The engine makes its own object from the prototype, which dies at the end of SetUp.
    // `counter` must therefore come from the instance.
    object = engine->instantiate(proto);
    counter = object->getComponent<Counter>();
  }
  void TearDown() override {
    // Destroys the object as well, so `object` and `counter` must not be used after this.
    engine.reset();
    Time::reset();
    Log::setEcho(true);
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
  }
  static std::string logSince(std::size_t from) {
    std::string all;
    for (const LogLine& l : Log::since(from)) all += l.text + "\n";
    return all;
  }
  Registry registry;
  std::unique_ptr<Engine> engine;
  Object* object = nullptr;
  Counter* counter = nullptr;
};

TEST_F(TweenTest, CountsOverGameTimeToTheExactEndThenCompletesOnce) {
  ASSERT_TRUE(Tweener::value(*counter, 0.0f, 500.0f, 1.0f, "Set", "Done"));
  frames(1, 0.25f);  // the tween's first step
  // The default easing at t = 0.25 is (1 - 2^-2.5) * 1024/1023, about 0.824, so the value is near
  // 412. The factor 1024/1023 stretches the curve to reach exactly 1 at t = 1, where 1 - 2^-10
  // falls just short.
  ASSERT_EQ(counter->values.size(), 1u);
  // Exponential ease-out: a quarter of the time covers most of the way.
  EXPECT_NEAR(counter->values[0], 500.0f * (1.0f - std::exp2(-2.5f)) * 1024.0f / 1023.0f, 0.01f);
  frames(2, 0.25f);
  EXPECT_EQ(counter->completions, 0);
  for (std::size_t i = 1; i < counter->values.size(); ++i)
    EXPECT_GT(counter->values[i], counter->values[i - 1]) << "rises at every step";
  // The fourth step brings the time to 1.0 exactly, as 0.25 has no rounding error in binary.
  frames(1, 0.25f);
  ASSERT_EQ(counter->values.size(), 4u);
  EXPECT_EQ(counter->values.back(), 500.0f) << "the final value is the end, not an eased guess";
  EXPECT_EQ(counter->completions, 1);
  frames(3, 0.25f);
  EXPECT_EQ(counter->values.size(), 4u) << "a finished tween calls nothing more";
  EXPECT_EQ(counter->completions, 1);
  // The finished tween is gone, yet the Tweener component that Tweener::value put on the object
  // remains.
  EXPECT_EQ(object->getComponent<Tweener>()->running(), 0u);
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroAndGoesOnAfter) {
  Tweener::value(*counter, 0.0f, 1.0f, 0.5f, "Set", "Done", Ease::Linear);
  frames(1, 0.1f);
  Time::setTimeScale(0.0f);
  frames(20, 0.1f);
  Time::setTimeScale(1.0f);
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(counter->values.empty());
  for (float v : counter->values) EXPECT_NEAR(v, 0.2f, 1e-5f) << "paused steps add nothing";
  EXPECT_EQ(counter->completions, 0);
  // Brings the time to about 0.6 of 0.5 seconds: one frame to spare, so rounding in the sum of 0.1
  // steps cannot hold back the end.
  frames(5, 0.1f);
  EXPECT_EQ(counter->completions, 1);
  EXPECT_EQ(counter->values.back(), 1.0f);
}

TEST_F(TweenTest, ChainsFromTheCompletionCallAndHandsWholeNumbersToIntOperations) {
  counter->chain = true;
  Tweener::value(*counter, 0.0f, 1.0f, 0.1f, "Set", "Done", Ease::Linear);
  // The empty name asks for no completion call, so the count below comes from the other tween
  // alone.
  Tweener::value(*counter, 0.0f, 7.9f, 0.1f, "SetWhole", {}, Ease::Linear);
  // Each tween lasts 0.1 seconds and ends in this frame. The tween started from Done is not
  // advanced in it, so no value from the range 10 to 20 may show yet.
  frames(1, 0.1f);
  EXPECT_EQ(counter->completions, 1);
  EXPECT_EQ(counter->values, std::vector<float>{1.0f}) << "the chained tween waits a frame";
  EXPECT_EQ(counter->whole, std::vector<int>{7}) << "truncated toward zero";
  frames(1, 0.1f);
  EXPECT_EQ(counter->values, (std::vector<float>{1.0f, 20.0f}));
  EXPECT_EQ(counter->completions, 2);
}

TEST_F(TweenTest, RefusesBadNamesShapesAndDurations) {
  struct Case {
    const char* update;
    const char* complete;
    float seconds;
    const char* logged;
  };
  // "Done" and "Twice" exist but take none and two numbers, so they are refused like the unknown
  // "Nope". "Set" fails as a completion because it wants an argument. The last two rows have good
  // names and a bad duration.
  const Case cases[] = {
      {"Nope", "", 1.0f, "no operation \"Nope\" taking one number"},
      {"Done", "", 1.0f, "no operation \"Done\" taking one number"},
      {"Twice", "", 1.0f, "no operation \"Twice\" taking one number"},
      {"Set", "Set", 1.0f, "no operation \"Set\" without arguments"},
      {"Set", "", -1.0f, "duration >= 0"},
      {"Set", "", std::nanf(""), "must be numbers"},
  };
  for (const Case& c : cases) {
    const std::size_t mark = Log::cursor();
    EXPECT_FALSE(Tweener::value(*counter, 0.0f, 1.0f, c.seconds, c.update, c.complete))
        << c.update << " " << c.complete;
    const std::string log = logSince(mark);
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  // A refusal must leave nothing behind: had any of the tweens started, these frames would record
  // a value.
  frames(2, 0.1f);
  EXPECT_TRUE(counter->values.empty());
}

TEST_F(TweenTest, CancelStopsWithoutCompletionAndRemovalEndsTheTween) {
  const TweenId a = Tweener::value(*counter, 0.0f, 1.0f, 1.0f, "Set", "Done");
  auto* tweener = object->getComponent<Tweener>();
  ASSERT_NE(tweener, nullptr);
  EXPECT_TRUE(tweener->isRunning(a));
  EXPECT_TRUE(tweener->cancel(a));
  // The id is spent after the first cancel, so a second one reports that there was nothing to
  // stop.
  EXPECT_FALSE(tweener->cancel(a));
  frames(3, 0.5f);
  EXPECT_TRUE(counter->values.empty());
  EXPECT_EQ(counter->completions, 0);

  Tweener::value(*counter, 0.0f, 1.0f, 1.0f, "Set", "Done");
  object->setActive(false);
  // These 1.5 seconds would finish the one-second tween if inactive objects were advanced.
  frames(3, 0.5f);
  EXPECT_TRUE(counter->values.empty()) << "an inactive object's tweens wait";
  // A raw pointer cannot tell whether the component still exists; the Ref can, and turns false
  // once it is gone.
  Ref<Tweener> owned(tweener);
  engine->destroy(object);
  frames(1, 0.5f);
  EXPECT_FALSE(owned) << "the tween ends with its object";
}

}  // namespace
}  // namespace pk
