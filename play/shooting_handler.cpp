/*
 * Runs a shooting round. awake picks the level from the stored number, builds its layout and
 * counts the shootables, and start then copies the level's goals into the counters and labels.
 * From there Shoot spends bullets and Points books hits, while TargetLost only raises a count that
 * update weighs on a later frame. A round fails through GamePlayScript with a cause (bullets gone,
 * targets used up, or too few points still standing), and `gameover` keeps a second cause from
 * following the first.
 */
#include "play/shooting_handler.h"

#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/effects/world_text.h"
#include "platform/store/prefs.h"
#include "play/game_play_script.h"
#include "play/score_script.h"
#include "shell/level/character_manager.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/level_selection_script.h"

namespace {

// Caps the playable levels even when _levelsNew holds more.
constexpr int kLevels = 10;

// An unset label is skipped, so a scene may leave out the ones it does not show.
void setNumber(const pk::Ref<pk::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}

void setPair(const pk::Ref<pk::Text>& label, int left, int right) {
  if (label) label->text = std::to_string(left) + " / " + std::to_string(right);
}

glm::quat euler(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

// Sums the subtree's unhit scores. An object about to be removed drops out with all its children,
// while a hit one loses only its own Score: a hit 10 with an unhit 20 below it gives 20.
int standingPoints(const pk::Object& o) {
  if (o.pendingRemoval()) return 0;
  int points = 0;
  if (const ScoreScript* s = o.getComponent<ScoreScript>(); s && !s->hit) points += s->Score;
  for (const auto& c : o.children()) points += standingPoints(*c);
  return points;
}

// `n` counts objects with a ScoreScript, even those lacking parent or BrokenObj. An object that
// has only the tag is reported but not counted, as it carries no score.
void collectShootables(pk::Object& o, int& n, std::vector<std::string>& unusable) {
  if (ScoreScript* s = o.getComponent<ScoreScript>()) {
    ++n;
    if (!s->parent || !s->BrokenObj) unusable.push_back(o.path());
  } else if (o.compareTag("Target") || o.compareTag("TargetDrone") ||
             o.compareTag("TargetBottle")) {
    unusable.push_back(o.path());
  }
  for (const auto& c : o.children()) collectShootables(*c, n, unusable);
}

}  // namespace

void shootingHandler::awake() {
  instance = this;
  const std::string& mode = LevelSelectionScript::currentModeName;
  int stored = pk::Prefs::getInt(store_keys::modeLevel(mode), store_keys::kModeLevelDefault);
  const int count = static_cast<int>(_levelsNew.size());
  const int last = count < kLevels ? count : kLevels;
  if (stored < 1 || stored > last) {
    // Too low goes to 1, too high to the last level: with 8 levels, 0 plays 1 and 12 plays 8. With
    // no levels at all it is 1, and level() then finds nothing. The store itself is not corrected.
    const int fixed = stored < 1 || last < 1 ? 1 : last;
    pk::Log::warning("shootingHandler: stored level " + std::to_string(stored) + " of mode \"" +
                     mode + "\" is outside 1-" + std::to_string(last) + "; playing level " +
                     std::to_string(fixed));
    stored = fixed;
  }
  currentLevel = stored - 1;
  const LevelScript* l = level();
  if (!l) {
    pk::Log::warning("shootingHandler: no layout for level " + std::to_string(stored));
    return;
  }
  layout = pk::Engine::current()->instantiate(l->object());
  // Needs `layout` in place, since the count walks the new copy and not the template.
  targetTotal_ = checkLayout(*l);
}

// The count found in the layout wins over the level's own TargetCount. A mismatch is logged, and
// so is each shootable that lacks a part.
int shootingHandler::checkLayout(const LevelScript& l) {
  int n = 0;
  std::vector<std::string> unusable;
  if (layout) collectShootables(*layout, n, unusable);
  for (const std::string& path : unusable)
    pk::Log::warning("shootingHandler: shootable \"" + path +
                     "\" lacks its ScoreScript, parent or BrokenObj");
  if (n != l.TargetCount) {
    // The targets-used-up check must fire after the last real target, not before or never.
    pk::Log::warning("shootingHandler: layout \"" + l.object().name() + "\" has TargetCount " +
                     std::to_string(l.TargetCount) + " but " + std::to_string(n) +
                     " shootable objects; counting " + std::to_string(n));
    return n;
  }
  return l.TargetCount;
}

// Null when the index is out of range or the slot is empty, so callers must test it.
const LevelScript* shootingHandler::level() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(_levelsNew.size())) return nullptr;
  return _levelsNew[static_cast<std::size_t>(currentLevel)].get();
}

// An animator already set is kept; the selected player's is only the fallback. The objective
// relies on the level and layout that awake chose.
void shootingHandler::start() {
  if (!anim && CharacterManager::SelectedPlayer)
    anim = CharacterManager::SelectedPlayer->getComponent<pk::Animator>();
  showObjectiveForNewLevels();
}

// Clears the pointer only while it is still this handler's, so a successor that has already
// registered stays reachable.
void shootingHandler::onDestroy() {
  if (instance.get() == this) instance = {};
}

// The targets left (Targetcount) count hits only, as the rules have it; a loss is weighed by
// the points still standing instead.
void shootingHandler::TargetLost() { ++lost_; }

int shootingHandler::StandingPoints() const { return layout ? standingPoints(*layout) : 0; }

void shootingHandler::update() {
  // The points are summed only after a new loss, not every frame.
  if (lost_ == lostChecked_ || gameover) return;
  GamePlayScript* g = GamePlayScript::instance.get();
  if (!g || !g->GameStart || g->GameComplete) return;  // looked at once the round runs
  // Marked as seen only past the test above, so a loss before the round starts is kept until it
  // runs.
  lostChecked_ = lost_;
  // With a goal of 100 and a score of 60, 40 points still standing let the round go on; 30 end it,
  // as 90 is the most that can be reached.
  if (score >= TotalScores || score + StandingPoints() >= TotalScores) return;
  gameover = true;
  g->failCause = FailCause::Escaped;
  g->ShowGameOver();
}

// Resets the counters for a round. The labels show one target fewer than Targetcount holds: 11
// shootables read 0 / 10 while Targetcount starts at 11. Points writes its label the same way, so
// change both together.
void shootingHandler::showObjectiveForNewLevels() {
  const LevelScript* l = level();
  if (!l) return;
  const int total = layout ? targetTotal_ : l->TargetCount;
  setNumber(ObjScoreText, l->score);
  setNumber(ObjBullets, l->bullets);
  if (ObjTime) ObjTime->text = ToMinuteSeconds(static_cast<float>(l->time));
  setNumber(totalObjText, total - 1);
  TotalScores = l->score;
  bullets = l->bullets;
  Targetcount = total;
  setPair(ScoreText, 0, TotalScores);
  setNumber(bulletsText, bullets);
  setPair(CountText, 0, Targetcount - 1);
  currentCount = 0;
  score = 0;
  gameover = false;
}

// Takes the goals from _leveldata by the number in the store, not from the level awake chose.
// Unlike showObjectiveForNewLevels it leaves score, currentCount and gameover alone.
void shootingHandler::showObjective() {
  const std::string& mode = LevelSelectionScript::currentModeName;
  const int stored = pk::Prefs::getInt(store_keys::modeLevel(mode), store_keys::kModeLevelDefault);
  if (stored < 1 || stored > static_cast<int>(_leveldata.size())) {
    pk::Log::warning("shootingHandler: no level record " + std::to_string(stored) +
                     " in _leveldata; objective left as it is");
    return;
  }
  const LevelData& d = _leveldata[static_cast<std::size_t>(stored - 1)];
  setNumber(ObjScoreText, d.score);
  setPair(ScoreText, 0, d.score);
  setNumber(ObjBullets, d.bullets);
  setNumber(bulletsText, d.bullets);
  if (ObjTime) ObjTime->text = ToMinuteSeconds(static_cast<float>(d.time));
  TotalScores = d.score;
  bullets = d.bullets;
  Targetcount = d.TargetCount;
}

std::string shootingHandler::ToMinuteSeconds(float time) {
  // Whole seconds, never below zero (a negative time reads 0 : 00).
  int s = std::isfinite(time) && time > 0.0f ? static_cast<int>(time) : 0;
  // 125.9 s is cut to 125 and reads 2 : 05; an infinite or NaN time reads 0 : 00.
  const int minutes = s / 60;
  s %= 60;
  return std::to_string(minutes) + (s < 10 ? " : 0" : " : ") + std::to_string(s);
}

// While bullets are left, true takes the pose and fires one, and false only ends the pose.
void shootingHandler::Shoot(bool status) {
  if (bullets <= 0) return;
  shootPose = status;
  if (anim) anim->SetBool("shoot", status);
  if (!status) return;
  if (_pistol) _pistol->Shoot();
  if (pistolSound) pistolSound->Play();
  bullets -= 1;
  setNumber(bulletsText, bullets);
  // The score is read after the pistol has fired, so points added during that call still count for
  // the last bullet.
  if (bullets <= 0 && score < TotalScores && !gameover) {
    if (GamePlayScript* g = GamePlayScript::instance.get()) {
      g->failCause = FailCause::Bullets;
      g->ShowGameOver();
    }
    gameover = true;
  }
}

void shootingHandler::Points(int _score, glm::vec3 trans) {
  score += _score;
  currentCount += 1;
  GamePlayScript* g = GamePlayScript::instance.get();
  // Hands over the running total, not the points of this hit.
  if (g) g->AddPoint(score);
  const LevelScript* l = level();
  setPair(ScoreText, score, TotalScores);
  setPair(CountText, currentCount, (l ? (layout ? targetTotal_ : l->TargetCount) : 0) - 1);
  Targetcount -= 1;
  if (PointsTemplate) {
    pk::Engine& engine = *pk::Engine::current();
    pk::Object* popup = engine.instantiate(*PointsTemplate, trans, glm::quat(1, 0, 0, 0));
    // The number goes on the template's first child; a template without a WorldText there still
    // pops up, with its text unchanged.
    if (popup->childCount() > 0) {
      if (pk::WorldText* text = popup->child(0)->getComponent<pk::WorldText>())
        text->text = std::to_string(_score);
    }
    engine.destroy(popup, kPointsSeconds);
  }
  // Tested before the targets run out, so a last target that reaches the goal wins the round.
  if (score >= TotalScores) {
    if (g && g->completeImg) g->completeImg->setActive(true);
    // Called by name after a delay, so this string must follow any renaming of the method.
    invoke("GameComplete", kCompleteDelay);
  } else if (bullets >= 1 && Targetcount == 0 && !gameover) {
    // Bullets remain but nothing is left to hit: a score of 90 out of 100 with 3 bullets and no
    // targets fails here. Running out of bullets is Shoot's case.
    gameover = true;
    if (g) {
      g->failCause = FailCause::Targets;
      g->ShowGameOver();
    }
  }
}

void shootingHandler::GameComplete() {
  // Looked up again because the level may have gone during the delay.
  if (GamePlayScript* g = GamePlayScript::instance.get()) g->GameCompleteOnReach();
}

// `degrees` are Euler angles and `seconds` is how long the copy lives. A missing effect costs a
// log line and nothing else, so the hit still counts.
void shootingHandler::spawnEffect(const pk::Ref<pk::Object>& effect, glm::vec3 trans,
                                  glm::vec3 degrees, float seconds, const char* what) {
  if (!effect) {
    pk::Log::warning(std::string("shootingHandler: no ") + what + "; hit shown without it");
    return;
  }
  pk::Engine& engine = *pk::Engine::current();
  engine.destroy(engine.instantiate(*effect, trans, euler(degrees)), seconds);
}

void shootingHandler::WoodEffectFun(glm::vec3 trans) {
  spawnEffect(woodEffect, trans, {0.0f, 180.0f, 0.0f}, 0.2f, "woodEffect");
}

// Turning -90 degrees about x points the effect's +z straight up.
void shootingHandler::GlassEffectFun(glm::vec3 trans) {
  spawnEffect(glassEffect, trans, {-90.0f, 0.0f, 0.0f}, 1.0f, "glassEffect");
}

void shootingHandler::DirtEffectFun(glm::vec3 trans) {
  spawnEffect(dirtEffect, trans, {-90.0f, 0.0f, 0.0f}, 0.2f, "dirtEffect");
}

// GameComplete is registered under the same string that Points invokes.
void shootingHandler::describe(pk::TypeBuilder<shootingHandler>& t) {
  t.staticField("instance", &shootingHandler::instance)
      .field("anim", &shootingHandler::anim)
      .field("_pistol", &shootingHandler::_pistol)
      .field("pistolSound", &shootingHandler::pistolSound)
      .field("_leveldata", &shootingHandler::_leveldata)
      .field("_levelsNew", &shootingHandler::_levelsNew)
      .field("ObjScoreText", &shootingHandler::ObjScoreText)
      .field("ObjBullets", &shootingHandler::ObjBullets)
      .field("totalObjText", &shootingHandler::totalObjText)
      .field("ObjTime", &shootingHandler::ObjTime)
      .field("bulletsText", &shootingHandler::bulletsText)
      .field("ScoreText", &shootingHandler::ScoreText)
      .field("CountText", &shootingHandler::CountText)
      .field("bullets", &shootingHandler::bullets)
      .field("score", &shootingHandler::score)
      .field("TotalScores", &shootingHandler::TotalScores)
      .field("Targetcount", &shootingHandler::Targetcount)
      .field("currentCount", &shootingHandler::currentCount)
      .field("gameover", &shootingHandler::gameover)
      .field("PointsTemplate", &shootingHandler::PointsTemplate)
      .field("currentLevel", &shootingHandler::currentLevel)
      .field("woodEffect", &shootingHandler::woodEffect)
      .field("dirtEffect", &shootingHandler::dirtEffect)
      .field("glassEffect", &shootingHandler::glassEffect)
      .field("shootPose", &shootingHandler::shootPose)
      .field("layout", &shootingHandler::layout)
      .op("Shoot", &shootingHandler::Shoot)
      .op("Points", &shootingHandler::Points)
      .op("GameComplete", &shootingHandler::GameComplete)
      .op("WoodEffectFun", &shootingHandler::WoodEffectFun)
      .op("GlassEffectFun", &shootingHandler::GlassEffectFun)
      .op("DirtEffectFun", &shootingHandler::DirtEffectFun)
      .op("ToMinuteSeconds", &shootingHandler::ToMinuteSeconds)
      .op("showObjectiveForNewLevels", &shootingHandler::showObjectiveForNewLevels)
      .op("showObjective", &shootingHandler::showObjective)
      .op("StandingPoints", &shootingHandler::StandingPoints);
}
