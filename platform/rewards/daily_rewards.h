#pragma once
// DailyRewards: a streak of seven days. One claim per calendar day; a missed day starts the
// streak again at day 1, and so does the day after day 7. It keeps its bookkeeping in the
// preference store ("LastReward": the day of the streak last claimed, "LastRewardTime": the date
// of that claim, "YYYY-MM-DD") and shows its own claim panel: seven day cells, today's cell
// highlighted while it can be claimed, and a claim button. Each claim raises `claimed` once, with
// the day number (1 for the first day of the streak). A clock set back never grants a claim.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pk {

class DailyRewards : public Component {
 public:
  static constexpr const char* kLastReward = "LastReward";
  static constexpr const char* kLastRewardTime = "LastRewardTime";
  static constexpr int kDays = 7;

  // The process-wide claim notification.
  static Signal<int>& claimed() {
    static Signal<int> s;
    return s;
  }

  Ref<Object> panel;              // the claim panel
  std::vector<Ref<Image>> cells;  // one per day of the streak
  std::vector<Ref<Text>> cellLabels;
  Ref<Button> claimButton;
  Ref<Text> statusText;
  bool openWhenClaimable = true;  // opens the panel at start when a claim is waiting
  Color claimableColor{{1.0f, 0.79f, 0.24f, 1.0f}};
  Color claimedColor{{0.24f, 0.82f, 0.42f, 1.0f}};
  Color waitingColor{{0.72f, 0.75f, 0.81f, 1.0f}};

  // The day a claim today would give (1..7), or 0 when today's claim is taken.
  int ClaimableDay() const;
  // Claims today's reward when it is waiting; false otherwise.
  bool Claim();
  void OpenPanel();
  void ClosePanel();
  void Refresh();

  void start() override;

  static void describe(TypeBuilder<DailyRewards>& t);
};

}  // namespace pk
