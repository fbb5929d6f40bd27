#pragma once
// The shooting range's rules: spawns the stored level's layout, shows its objective, fires the
// pistol, counts bullets, score and targets, and ends the level through the level controller
// (success 0.7 s after the target score is reached; failure when the bullets or the targets run
// out first). Every delay counts game time. When a target is lost unhit (a drone flown off) and
// the running level's standing targets can no longer make the score, it fails then and says so,
// rather than leaving the player to shoot out the clock.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"
#include "play/level_script.h"
#include "play/pistol.h"

class shootingHandler : public pk::Component {
 public:
  struct LevelData {
    std::string name;
    int score = 0;
    int bullets = 0;
    int time = 0;
    int TargetCount = 0;
    static void describe(pk::StructBuilder<LevelData>& b) {
      b.field("name", &LevelData::name)
          .field("score", &LevelData::score)
          .field("bullets", &LevelData::bullets)
          .field("time", &LevelData::time)
          .field("TargetCount", &LevelData::TargetCount);
    }
  };

  static inline pk::Ref<shootingHandler> instance;

  // --- fields, in declaration order
  pk::Ref<pk::Animator> anim;
  pk::Ref<Pistol> _pistol;
  pk::Ref<pk::AudioSource> pistolSound;
  std::vector<LevelData> _leveldata;
  std::vector<pk::Ref<LevelScript>> _levelsNew;
  pk::Ref<pk::Text> ObjScoreText;
  pk::Ref<pk::Text> ObjBullets;
  pk::Ref<pk::Text> totalObjText;
  pk::Ref<pk::Text> ObjTime;
  pk::Ref<pk::Text> bulletsText;
  pk::Ref<pk::Text> ScoreText;
  pk::Ref<pk::Text> CountText;
  int bullets = 0;
  int score = 0;
  int TotalScores = 0;
  int Targetcount = 0;
  int currentCount = 0;
  bool gameover = false;
  pk::Ref<pk::Object> PointsTemplate;
  int currentLevel = 0;
  pk::Ref<pk::Object> woodEffect;
  pk::Ref<pk::Object> dirtEffect;
  pk::Ref<pk::Object> glassEffect;

  // The "shoot" pose of the shooter, as last set by Shoot (the animator's bool parameter).
  bool shootPose = false;
  // The spawned layout of this level.
  pk::Ref<pk::Object> layout;

  static constexpr float kCompleteDelay = 0.7f;
  static constexpr float kPointsSeconds = 0.5f;
  static constexpr float kBrokenSeconds = 3.0f;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void update() override;

  void Shoot(bool status);
  // A target went without being hit (its ScoreScript's removal).
  void TargetLost();
  // The points of the layout's targets still standing, unhit.
  int StandingPoints() const;
  void Points(int _score, glm::vec3 trans);
  void GameComplete();
  void WoodEffectFun(glm::vec3 trans);
  void GlassEffectFun(glm::vec3 trans);
  void DirtEffectFun(glm::vec3 trans);
  static std::string ToMinuteSeconds(float time);
  void showObjectiveForNewLevels();
  void showObjective();

  static void describe(pk::TypeBuilder<shootingHandler>& t);

 private:
  void spawnEffect(const pk::Ref<pk::Object>& effect, glm::vec3 trans, glm::vec3 euler,
                   float seconds, const char* what);
  const LevelScript* level() const;
  // The shootables of the spawned layout, checked against its TargetCount.
  int checkLayout(const LevelScript& l);
  int targetTotal_ = 0;  // TargetCount of the level as played
  int lost_ = 0;         // targets lost unhit
  int lostChecked_ = 0;  // of those, the ones the score's reach was checked after
};
