#pragma once
// FailureReason: on the failure banner. When the banner shows (the failure path), it writes why
// the run ended into `labels` (the banner's own line, the failure panel's body): the text of the
// cause the level noted (GamePlayScript.failCause), and `soClose` after it only when the run
// ended near its end: on a course, the runner within `soCloseWithin` metres of the goal (on the
// ground plane); on the range, the score at least `soCloseScore` of the target score. "{short}"
// in `soClose` becomes the points the range's score fell short by.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"
#include "play/fail_cause.h"

class FailureReason : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Text>> labels;
  std::string water = "You fell into the water.";
  std::string fall = "You fell off the course.";
  std::string thorns = "The thorns took the last of your health.";
  std::string killBlock = "You touched a kill block.";
  std::string timeUp = "Out of time!";
  std::string bullets = "Out of bullets.";
  std::string targets = "No targets left.";
  std::string escaped = "Targets got away: the score is out of reach.";
  std::string other = "The run is over.";
  std::string soClose = "So close! The goal was just ahead.";
  float soCloseWithin = 10.0f;
  float soCloseScore = 0.75f;
  std::string shown;  // what the labels were last given

  void onEnable() override;

  const std::string& textOf(FailCause cause) const;
  // Whether a runner at `at` ended near the level's goal (false when the level has none).
  bool nearGoal(const glm::vec3& at) const;
  // Whether a range score of `score` toward `target` came close enough to tell "So close!".
  bool nearTarget(int score, int target) const;

  static void describe(pk::TypeBuilder<FailureReason>& t) {
    t.field("labels", &FailureReason::labels)
        .field("water", &FailureReason::water)
        .field("fall", &FailureReason::fall)
        .field("thorns", &FailureReason::thorns)
        .field("killBlock", &FailureReason::killBlock)
        .field("timeUp", &FailureReason::timeUp)
        .field("bullets", &FailureReason::bullets)
        .field("targets", &FailureReason::targets)
        .field("escaped", &FailureReason::escaped)
        .field("other", &FailureReason::other)
        .field("soClose", &FailureReason::soClose)
        .field("soCloseWithin", &FailureReason::soCloseWithin)
        .field("soCloseScore", &FailureReason::soCloseScore)
        .field("shown", &FailureReason::shown);
  }
};
