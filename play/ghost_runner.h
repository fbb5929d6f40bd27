#pragma once
// GhostRunner: a translucent copy of the player's character that replays a recorded run beside
// the player. It is a figure only (no controller, no collider, no tag), so it touches nothing
// and nothing touches it. It stands on the run's first place until go() (the start button), then
// follows the run in game time, between its samples, with the run's movements posed, and stops
// on the last one: the goal, at the run's recorded time.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "play/run_track.h"

namespace pk {
class Animator;
class MeshRenderer;
}  // namespace pk
class CharacterManager;

class GhostRunner : public pk::Component {
 public:
  static constexpr float kAlpha = 0.5f;
  // Near the player's runner the ghost fades, down to kNearShare of kAlpha within kNear metres,
  // up to kAlpha from kFar: racing side by side, or just behind or ahead of her, it would cover
  // the runner and the next landing. A ghost watched alone (the runner put aside) never fades.
  static constexpr float kNear = 1.5f, kFar = 4.0f, kNearShare = 0.2f;

  // A ghost figure made from the spawner's selected character, on the run's first place; null
  // (with a line in the log) when there is no character to copy.
  static GhostRunner* spawn(const CharacterManager* spawner, RunTrack run);

  void go();
  void update() override;

  bool started() const { return started_; }
  bool finished() const { return finished_; }
  // Game seconds from go() to the frame that showed the run's last sample; -1 before then.
  float finishedAfter() const { return finishedAfter_; }
  // The run's own time, as recorded.
  float runSeconds() const { return run_.seconds; }
  int sampleCount() const { return static_cast<int>(run_.samples.size()); }
  // The see-through alpha the figure is drawn with now.
  float shownAlpha() const { return shownAlpha_; }

  static void describe(pk::TypeBuilder<GhostRunner>& t);

 private:
  void place(float seconds);
  void pose(const RunSample& s);
  void fadeNearTheRunner();

  RunTrack run_;
  pk::Ref<pk::Animator> animator_;
  int speedId_ = -1, monkeyId_ = -1, unbalancedId_ = -1;
  int move_ = -1;
  std::size_t cursor_ = 0;
  bool started_ = false;
  bool finished_ = false;
  double startedAt_ = 0.0;
  float finishedAfter_ = -1.0f;
  float shownAlpha_ = kAlpha;
  std::vector<pk::Ref<pk::MeshRenderer>> meshes_;  // the figure's, found once at the spawn
};
