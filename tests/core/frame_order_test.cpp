// The whole order of a frame, as engine.h writes it, recorded step by step over a few frames:
// time advance, fixed steps with the physics hook, pending starts, updates, delayed calls,
// routines waiting on time / the next frame / a condition, late updates, the render hook,
// routines waiting for the end of the frame, end-of-frame removal and a requested scene load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> steps;
std::uint64_t lastFrame = 0;

// Every entry of a new frame is preceded by the game time that frame advanced to, so the log
// shows the advance happening before anything else runs.
void record(const std::string& what) {
  if (Time::frameCount() != lastFrame) {
    lastFrame = Time::frameCount();
    steps.push_back("frame " + std::to_string(lastFrame) + " at " +
                    std::to_string(std::lround(Time::time() * 1000.0)) + " ms");
  }
  steps.push_back(what);
}

class StepRecorder : public Component {
 public:
  std::string label;
  Ref<Object> late, doomed;
  std::string nextScene;

  void awake() override { say("awake"); }
  void onEnable() override { say("onEnable"); }
  void start() override {
    say("start");
    if (label != "A") return;
    invoke("Ping", 0.01f);
    startRoutine(afterTime());
    startRoutine(nextFrameThenEnd());
    startRoutine(whenSecondFrame());
  }
  void fixedUpdate() override { say("fixedUpdate"); }
  void update() override {
    say("update");
    if (label != "A") return;
    if (Time::frameCount() == 2) {
      late->setActive(true);  // wakes at once, starts in the next frame's start step
      Engine::current()->destroy(doomed.get());
    }
    if (Time::frameCount() == 3) Engine::current()->scenes().loadScene(nextScene);
  }
  void lateUpdate() override { say("lateUpdate"); }
  void onDisable() override { say("onDisable"); }
  void onDestroy() override { say("onDestroy"); }
  void Ping() { say("delayed call"); }

  Routine afterTime() {
    co_await wait(0.01f);
    say("routine after time");
  }
  Routine nextFrameThenEnd() {
    co_await endOfFrame();
    say("routine at end of frame");
    co_await nextFrame();
    say("routine next frame");
  }
  Routine whenSecondFrame() {
    co_await until([] { return Time::frameCount() >= 2; });
    say("routine condition");
  }

  static void describe(TypeBuilder<StepRecorder>& t) {
    t.field("label", &StepRecorder::label)
        .field("late", &StepRecorder::late)
        .field("doomed", &StepRecorder::doomed)
        .field("nextScene", &StepRecorder::nextScene)
        .op("Ping", &StepRecorder::Ping);
  }

 private:
  void say(const char* what) { record(label + " " + what); }
};

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Time::reset();
    steps.clear();
    lastFrame = 0;
    registry.add<StepRecorder>("StepRecorder");
    dir = fs::temp_directory_path() / ("pk_frame_order_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    write("scenes/build.json", R"({"scenes": ["Order", "Next"]})");
    write("scenes/Order.json", R"({"objects": [
      {"name": "A", "components": [{"type": "StepRecorder", "label": "A",
        "late": "Late", "doomed": "Doomed", "nextScene": "Next"}]},
      {"name": "Late", "active": false,
       "components": [{"type": "StepRecorder", "label": "Late"}]},
      {"name": "Doomed", "components": [{"type": "StepRecorder", "label": "Doomed",
        "enabled": false}]}]})");
    write("scenes/Next.json", R"({"objects": [
      {"name": "N", "components": [{"type": "StepRecorder", "label": "N"}]}]})");
  }
  void TearDown() override {
    fs::remove_all(dir);
    Log::setEcho(true);
    Time::reset();
  }
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(dir / relative) << text;
  }
  Registry registry;
  fs::path dir;
};

TEST_F(FrameOrderTest, EveryStepRunsInTheDocumentedOrder) {
  Engine engine(registry, dir);
  engine.physicsStep = [](float step) {
    EXPECT_FLOAT_EQ(step, Time::kFixedStep);
    record("physics");
  };
  engine.render = [] { record("render"); };
  ASSERT_TRUE(engine.scenes().readBuildList());
  ASSERT_TRUE(engine.scenes().loadNow("Order"));
  EXPECT_EQ(steps, (std::vector<std::string>{"A awake", "A onEnable", "Doomed awake"}))
      << "a load wakes its objects at once; a disabled component wakes but is not enabled";
  steps.clear();

  engine.frame(0.05f);  // two fixed steps
  engine.frame(0.02f);  // one
  engine.frame(0.02f);  // one, then the requested load
  Time::setTimeScale(0.0f);
  engine.frame(0.02f);  // none: game time stands still

  const std::vector<std::string> expected = {
      // 1. time advances; 2. fixed steps: nothing has started yet, the hook still runs
      "frame 1 at 50 ms", "physics", "physics",
      // 3. pending starts (routines run to their first wait)
      "A start",
      // 4. updates; 5. the delayed call and routines are not due yet
      "A update",
      // 6.-8.
      "A lateUpdate", "render", "A routine at end of frame",

      "frame 2 at 70 ms", "A fixedUpdate", "physics",
      // 4. A enables Late (woken at once) and destroys Doomed (removed at the end)
      "A update", "Late awake", "Late onEnable",
      // 5. due delayed calls, then routines waiting on time, the next frame, a condition
      "A delayed call", "A routine after time", "A routine next frame", "A routine condition",
      // 6. Late is not started: no late update for it yet
      "A lateUpdate", "render",
      // 9. removal
      "Doomed onDestroy",

      "frame 3 at 90 ms", "A fixedUpdate", "physics",
      // 3. Late's start, before any update of this frame
      "Late start", "A update", "Late update", "A lateUpdate", "Late lateUpdate", "render",
      // 10. the requested load: the old scene goes (last root first), the new one wakes
      "Late onDisable", "Late onDestroy", "A onDisable", "A onDestroy", "N awake", "N onEnable",

      // time scale 0: no fixed steps, the rest as usual
      "frame 4 at 90 ms", "N start", "N update", "N lateUpdate", "render"};
  // One step a line, so a difference reads as a diff of the frame.
  auto lines = [](const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
  };
  EXPECT_EQ(lines(steps), lines(expected));
}

}  // namespace
}  // namespace pk
