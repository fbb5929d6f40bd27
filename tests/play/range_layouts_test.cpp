// The ten shooting-range layouts as shipped, each played in the real level scene: aiming at every
// target in turn with perfect aim, at where it is at the moment of the shot while boards swing
// and drones fly off, wins it with the bullets given (every shot lands on the target aimed at,
// so no target hides another), and shooting the dirt on purpose loses it. The layouts' numbers
// agree with their objects and the level's countdown, and get harder level by level. The range's
// scenery and the pistol hide no target and catch no shot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/automation/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "play/game_play_script.h"
#include "play/level_briefs.h"
#include "play/score_script.h"
#include "play/shooting_handler.h"
#include "tests/fixtures/shipped_game_fixture.h"
#include "world/drone_flight.h"
#include "world/ping_pong.h"
#include "world/shatter_pieces.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

// The first target still standing, in hierarchy order (the one a player would take next).
ScoreScript* firstStanding(Object& o) {
  if (auto* s = o.getComponent<ScoreScript>(); s && s->isActiveAndEnabled()) {
    auto* c = o.getComponent<Collider>();
    if (c && c->inWorld()) return s;
  }
  for (const auto& child : o.children())
    if (ScoreScript* s = firstStanding(*child)) return s;
  return nullptr;
}

// Calls `f` with every target of a layout and what a player sees it as.
template <class F>
void forEachTarget(const Object& o, F&& f, bool swinging = false) {
  swinging = swinging || o.getComponent<PingPong>();
  if (const auto* s = o.getComponent<ScoreScript>()) {
    const char* kind = o.compareTag("TargetBottle")  ? "bottle"
                       : o.compareTag("TargetDrone") ? "drone"
                       : swinging                    ? "swinging board"
                                                     : "board";
    f(*s, kind);
  }
  for (const auto& child : o.children()) forEachTarget(*child, f, swinging);
}

template <class T>
int countOf(const Object& o) {
  int n = o.getComponent<T>() ? 1 : 0;
  for (const auto& child : o.children()) n += countOf<T>(*child);
  return n;
}

// Mean width across the shooter's view of the layout's targets (every target's face is one
// unit wide at scale 1).
float meanWidth(const Object& o, float& sum, int& n) {
  if (o.getComponent<ScoreScript>()) {
    sum += o.localScale().x;
    ++n;
  }
  for (const auto& child : o.children()) meanWidth(*child, sum, n);
  return n ? sum / static_cast<float>(n) : 0.0f;
}

// Where the segment a->b first enters a renderer's drawn shape, as a fraction of the way, or a
// value above 1 when it misses. The shape's box in its own space: primitives are one unit across,
// a cylinder two tall, a plane ten square and flat.
float entersShape(const MeshRenderer& r, glm::vec3 a, glm::vec3 b) {
  const glm::mat4 toLocal = glm::inverse(r.object().worldMatrix());
  const glm::vec3 p = glm::vec3(toLocal * glm::vec4(a, 1.0f));
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(b, 1.0f)) - p;
  const glm::vec3 half = r.mesh == MeshShape::Plane      ? glm::vec3(5.0f, 0.0f, 5.0f)
                         : r.mesh == MeshShape::Cylinder ? glm::vec3(0.5f, 1.0f, 0.5f)
                         : r.mesh == MeshShape::Capsule  ? glm::vec3(0.5f, 1.0f, 0.5f)
                                                         : glm::vec3(0.5f);
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-7f) {
      if (std::fabs(p[i]) > half[i]) return 2.0f;
      continue;
    }
    float u = (-half[i] - p[i]) / d[i], v = (half[i] - p[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return 2.0f;
  }
  return t0;
}

// Every renderer under `o`, for the scenery and the shooter's own pistol.
void renderersIn(Object& o, std::vector<MeshRenderer*>& out) {
  if (auto* r = o.getComponent<MeshRenderer>()) out.push_back(r);
  for (const auto& child : o.children()) renderersIn(*child, out);
}

class RangeLayoutsTest : public testing::ShippedGameFixture<::testing::TestWithParam<int>> {
 protected:
  RangeLayoutsTest() : ShippedGameFixture("pk_range_") {}
  void run(const std::string& lines) {
    std::istringstream in(lines);
    out_.str("");
    EXPECT_EQ(console_->runScript(in, "range", "."), 0) << out_.str();
  }
  // Loads the level and starts its countdown; the layout's numbers are checked on the way.
  shootingHandler& startLevel(int level) {
    run("pref set Privacy int 1\nset LevelSelectionScript.currentModeName Shooting\n"
        "pref set ShootingLevel int " +
        std::to_string(level) +
        "\nget log\nload ShootingLevel\nframes 1\nexpect log lacks shootingHandler\nexpect log "
        "lacks Pistol\n"
        "call GamePlayScript.GameStartFun\n");
    shootingHandler* h = shootingHandler::instance.get();
    EXPECT_NE(h, nullptr);
    return *h;
  }
};

TEST_P(RangeLayoutsTest, PerfectAimWinsAndShootingTheDirtLoses) {
  const int level = GetParam();
  shootingHandler& h = startLevel(level);
  ASSERT_EQ(h.currentLevel, level - 1);
  const LevelScript& l = *h._levelsNew[static_cast<std::size_t>(level - 1)];
  ASSERT_NE(GamePlayScript::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(GamePlayScript::currentTime, static_cast<float>(l.time)) << "time and LevelTime";
  EXPECT_EQ(h.bullets, l.bullets);
  EXPECT_EQ(h.Targetcount, l.TargetCount);

  int shots = 0;
  while (h.bullets > 0 && h.score < h.TotalScores) {
    run("frames 9\n");  // the swings rock and the drones fly between shots
    ScoreScript* s = firstStanding(*h.layout);
    ASSERT_NE(s, nullptr) << "nothing left to shoot at after " << shots << " shots";
    const int before = h.score;
    const std::string name = s->object().name();
    const std::string path = s->object().path();
    Object* broken = s->BrokenObj.get();
    ASSERT_NE(broken, nullptr) << path;
    h._pistol->AimAt(s->object().position());
    h.Shoot(true);
    h.Shoot(false);
    ++shots;
    ASSERT_GT(h.score, before) << "shot " << shots << " missed " << path;
    EXPECT_EQ(h._pistol->lastHitName, name);
    // The broken target shown falls apart, not a whole model standing in for it.
    const auto* pieces = broken->getComponentInChildren<ShatterPieces>();
    ASSERT_NE(pieces, nullptr) << path << ": its broken form has no pieces thrown";
    EXPECT_GE(pieces->flying(), 3) << path;
  }
  EXPECT_GE(h.score, h.TotalScores);
  EXPECT_LE(shots, l.bullets);
  EXPECT_LE(shots, l.TargetCount - 1) << "the HUD's hit count went past its total";
  EXPECT_FALSE(h.gameover);
  run("advance 0.8\nexpect GamePlayScript.GameComplete == true\n"
      "expect GamePlayScript.failedImg.active == false\n");

  shootingHandler& again = startLevel(level);
  while (again.bullets > 0) {
    run("call Pistol.AimAt \"-1.5 0.02 " + std::to_string(5.0 + level * 0.2) +
        "\"\ncall shootingHandler.Shoot true\nexpect Pistol.lastHitName == Dirt0\nframes 1\n");
  }
  EXPECT_EQ(again.score, 0);
  EXPECT_TRUE(again.gameover);
  run("expect GamePlayScript.failedImg.active == true\nadvance 0.8\n"
      "expect GamePlayScript.GameComplete == true\nexpect GamePlayScript.totalCoins == 0\n");
}

// The range's dressing (ground, backstop, side walls, booth, trees) and the pistol in the
// shooter's hands: none of it hides a target from the shooter's eye, on the way from the aim to
// the target's centre, and none of it has a collider that could catch a shot.
TEST_P(RangeLayoutsTest, TheRangeAndThePistolLeaveEveryTargetInSight) {
  shootingHandler& h = startLevel(GetParam());
  Scene* scene = Engine::current()->scenes().activeScene();
  ASSERT_NE(scene, nullptr);
  Object* range = scene->findPath("Range");
  Object* gun = scene->findPath("ShooterRig/Main Camera/Gun");
  Object* aim = scene->findPath("ShooterRig/Main Camera/Aim");
  ASSERT_TRUE(range && gun && aim);
  std::vector<MeshRenderer*> dressing;
  renderersIn(*range, dressing);
  renderersIn(*gun, dressing);
  ASSERT_FALSE(dressing.empty());
  for (MeshRenderer* r : dressing)
    EXPECT_EQ(r->object().getComponentInChildren<Collider>(), nullptr) << r->object().path();

  int targets = 0;
  forEachTarget(*h.layout, [&](const ScoreScript& s, const char* kind) {
    ++targets;
    const glm::vec3 at = s.object().position();
    h._pistol->AimAt(at);  // the camera stays; only the aim turns
    const glm::vec3 eye = aim->position();
    for (MeshRenderer* r : dressing)
      EXPECT_GT(entersShape(*r, eye, at), 1.0f)
          << r->object().path() << " stands before the " << kind << " " << s.object().path();
  });
  EXPECT_GT(targets, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RangeLayoutsTest, ::testing::Range(1, 11));

using MovingTargetsTest = RangeLayoutsTest;

// The fourth layout has a swinging board and a drone.
TEST_F(MovingTargetsTest, DronesWaitForTheCountdownThenFlyOffAndTheShotMeetsWhereTheyAre) {
  shootingHandler& h = startLevel(4);
  Object* drones = h.layout->findPath("Drones");
  ASSERT_NE(drones, nullptr);
  EXPECT_FALSE(drones->activeSelf()) << "hidden under the story";
  run("frames 1\n");
  EXPECT_TRUE(drones->activeSelf()) << "sent off when the countdown starts";
  Object* drone = drones->child(0);
  const glm::vec3 from = drone->position();
  run("frames 60\n");
  EXPECT_GT(glm::length(drone->position() - from), 0.5f) << "flying away";
  EXPECT_TRUE(drone->getComponent<DroneFlight>()->flying);

  // Where update() just put it, not where the last physics step left its collider: shift the
  // drone far from both and shoot at once.
  drone->setPosition(drone->position() + glm::vec3(1.5f, 0.0f, 0.0f));
  Object* face = drone->findPath("Face");
  ASSERT_NE(face, nullptr);
  h._pistol->AimAt(face->position());
  h.Shoot(true);
  EXPECT_EQ(h._pistol->lastHitName, "Face");
  EXPECT_EQ(h.score, 30) << "the drone's points";

  // A swing rocks its board about the pivot, and the board's collider goes with it.
  Object* board = h.layout->findPath("Swing2/Arm/Face");
  ASSERT_NE(board, nullptr);
  const glm::vec3 a = board->position();
  float farthest = 0.0f;
  for (int i = 0; i < 90; ++i) {  // longer than half a swing
    run("frames 1\n");
    farthest = std::max(farthest, glm::length(board->position() - a));
  }
  EXPECT_GT(farthest, 0.3f) << "the board swings";
  Object* broken = h.layout->findPath("Swing2/Arm/Broken");
  ASSERT_NE(broken, nullptr);
  h._pistol->AimAt(board->position());
  h.Shoot(true);
  EXPECT_EQ(h._pistol->lastHitName, "Face");
  EXPECT_EQ(h.score, 60);
  // The broken board stays where it was hit, out of the swing.
  EXPECT_EQ(broken->parent(), nullptr);
  EXPECT_TRUE(broken->activeSelf());
}

TEST_F(MovingTargetsTest, ADroneNotShotIsGoneFourSecondsAfterTheStartAndStillCounts) {
  shootingHandler& h = startLevel(4);
  run("frames 1\nadvance 3.9\n");
  EXPECT_NE(h.layout->findPath("Drones/Drone5"), nullptr) << "still there at 3.9 s";
  run("advance 0.2\n");
  EXPECT_EQ(h.layout->findPath("Drones/Drone5"), nullptr);
  EXPECT_EQ(h.Targetcount, 6) << "escaped, not hit: the targets left do not change";
}

TEST(RangeLayouts, GetHarderLevelByLevel) {
  Log::setEcho(false);
  GameOptions options;
  options.paths = findAssets({}, nullptr);
  options.dataDir = fs::temp_directory_path() / ("pk_range_d_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  Game game(options, registerGameTypes);
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  std::ostringstream out;
  Console console(game, out);
  std::istringstream in(
      "set LevelSelectionScript.currentModeName Shooting\npref set ShootingLevel int 1\n"
      "load ShootingLevel\nframes 1\n");
  ASSERT_EQ(console.runScript(in, "range", "."), 0) << out.str();
  const shootingHandler& h = *shootingHandler::instance;
  ASSERT_EQ(h._levelsNew.size(), 10u);
  int lastSpare = 1 << 20;
  int lastTargets = 0;
  int lastMoving = 0;
  float lastWidth = 1e9f;
  for (const auto& ref : h._levelsNew) {
    const LevelScript& l = *ref;
    const int spare = l.bullets - l.TargetCount;
    EXPECT_GE(spare, 0) << l.name1;
    EXPECT_LE(spare, lastSpare) << l.name1 << ": more spare bullets than the level before";
    EXPECT_GE(l.TargetCount, lastTargets) << l.name1 << ": fewer targets than the level before";
    const int moving = countOf<PingPong>(l.object()) + countOf<DroneFlight>(l.object());
    EXPECT_GE(moving, lastMoving) << l.name1 << ": fewer moving targets than the level before";
    float sum = 0.0f;
    int n = 0;
    const float width = meanWidth(l.object(), sum, n);
    EXPECT_LE(width, lastWidth) << l.name1 << ": bigger targets than the level before";
    lastSpare = spare;
    lastTargets = l.TargetCount;
    lastMoving = moving;
    lastWidth = width;
  }
  EXPECT_EQ(countOf<PingPong>(h._levelsNew.front()->object()), 0) << "the first stands still";
  for (const auto& ref : h._levelsNew) {
    // Any one target may stay standing: the hits needed are the HUD's total, TargetCount - 1.
    int sum = 0, best = 0;
    forEachTarget(ref->object(), [&](const ScoreScript& t, const char*) {
      sum += t.Score;
      best = std::max(best, t.Score);
    });
    EXPECT_GE(sum - best, ref->score) << ref->name1 << ": every target is needed";
  }
  EXPECT_GE(lastMoving, 6) << "the last is mostly on the move";
  EXPECT_LT(h._levelsNew.back()->bullets - h._levelsNew.back()->TargetCount,
            h._levelsNew.front()->bullets - h._levelsNew.front()->TargetCount);
  fs::remove_all(options.dataDir);
  Log::setEcho(true);
}

// Shootables that lack what a hit needs, found in the layout as it is spawned: a warning names
// each one, the level plays on, and a hit on a target without points scores nothing and cannot
// be scored again.
TEST_F(MovingTargetsTest, UnusableShootablesAreNamedAtTheStartAndScoreSafely) {
  startLevel(1);
  Object& t = shootingHandler::instance->_levelsNew[0]->object();
  ScoreScript* noParent = t.findPath("Board0/Face")->getComponent<ScoreScript>();
  ScoreScript* noBroken = t.findPath("Board1/Face")->getComponent<ScoreScript>();
  // The template outlives this test's game: put it back whatever happens.
  struct Restore {
    ScoreScript *a, *b;
    Ref<Object> parent, broken;
    Object* dirt;
    ~Restore() {
      a->parent = parent;
      b->BrokenObj = broken;
      dirt->setTag("Dirt");
    }
  } restore{noParent, noBroken, noParent->parent, noBroken->BrokenObj, t.findPath("Dirt0")};
  noParent->parent = {};
  noBroken->BrokenObj = {};
  restore.dirt->setTag("Target");  // a target's tag but no ScoreScript
  run("get log\nload ShootingLevel\nframes 1\n"
      "expect log contains \"shootable \\\"ShootingLayout1/Board0/Face\\\" lacks\"\n"
      "expect log contains \"shootable \\\"ShootingLayout1/Board1/Face\\\" lacks\"\n"
      "expect log contains \"shootable \\\"ShootingLayout1/Dirt0\\\" lacks\"\n"
      "expect log lacks Board2\n"
      "call GamePlayScript.GameStartFun\n");
  shootingHandler& h = *shootingHandler::instance;
  EXPECT_EQ(h.Targetcount, 4) << "only what carries a ScoreScript counts";
  Object* dirt = h.layout->findPath("Dirt0");
  ASSERT_NE(dirt, nullptr);
  h._pistol->AimAt(dirt->position());
  h.Shoot(true);
  EXPECT_EQ(h._pistol->lastHitName, "Dirt0");
  EXPECT_EQ(h.score, 0);
  EXPECT_EQ(h.currentCount, 0);
  EXPECT_EQ(h.bullets, 6);
  run("expect log contains \"Pistol: target \\\"Dirt0\\\" has no ScoreScript; it scores "
      "nothing\"\nframes 1\n");
  h._pistol->AimAt(dirt->position());
  h.Shoot(true);
  EXPECT_NE(h._pistol->lastHitName, "Dirt0") << "taken out of play after the first hit";
  EXPECT_EQ(h.score, 0);
}

// The story typed out before each level says what is on the range: how many targets, and how
// many of each kind ("a drone", "two swinging boards"); a kind the layout lacks goes unnamed.
TEST(RangeLayouts, StoriesTellWhatEachLayoutHas) {
  Log::setEcho(false);
  GameOptions options;
  options.paths = findAssets({}, nullptr);
  options.dataDir = fs::temp_directory_path() / ("pk_range_s_" + std::to_string(::getpid()));
  fs::remove_all(options.dataDir);
  Game game(options, registerGameTypes);
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  std::ostringstream out;
  Console console(game, out);
  std::istringstream in(
      "set LevelSelectionScript.currentModeName Shooting\npref set ShootingLevel int 1\n"
      "load ShootingLevel\nframes 1\n");
  ASSERT_EQ(console.runScript(in, "range", "."), 0) << out.str();
  const shootingHandler& h = *shootingHandler::instance;
  const LevelBriefs* briefs = LevelBriefs::forMode("Shooting");
  ASSERT_NE(briefs, nullptr);
  ASSERT_EQ(briefs->stories.size(), h._levelsNew.size());
  static const char* const kWords[] = {"no",  "one",   "two",   "three", "four", "five",
                                       "six", "seven", "eight", "nine",  "ten"};
  for (std::size_t i = 0; i < h._levelsNew.size(); ++i) {
    std::string story = briefs->stories[i];
    for (char& c : story) c = c == '\n' ? ' ' : static_cast<char>(std::tolower(c));
    const LevelScript& l = *h._levelsNew[i];
    SCOPED_TRACE(l.name1 + ": " + story);
    std::map<std::string, int> kinds;
    forEachTarget(l.object(), [&](const ScoreScript&, const char* kind) { ++kinds[kind]; });
    ASSERT_LE(l.TargetCount, 10);
    EXPECT_NE(story.find(std::string(kWords[l.TargetCount]) + " targets"), std::string::npos);
    for (const char* kind : {"board", "swinging board", "bottle", "drone"}) {
      const int n = kinds[kind];
      if (n == 0) {
        if (std::string(kind) != "board") {
          EXPECT_EQ(story.find(kind), std::string::npos) << kind;
        }
        continue;
      }
      const std::string phrase =
          n == 1 ? std::string("a ") + kind : std::string(kWords[n]) + " " + kind + "s";
      EXPECT_NE(story.find(phrase), std::string::npos) << "missing \"" << phrase << "\"";
    }
  }
  fs::remove_all(options.dataDir);
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
