#include "platform/rewards/daily_rewards.h"

#include "platform/core/log.h"
#include "platform/rewards/reward_clock.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"

namespace pk {

int DailyRewards::ClaimableDay() const {
  const int last = Prefs::getInt(kLastReward, 0);
  const std::string lastDate = Prefs::getString(kLastRewardTime, "");
  if (lastDate.empty() || last < 1 || last > kDays) return 1;
  auto lastDay = RewardClock::parseDate(lastDate);
  if (!lastDay) {
    Log::warning("daily rewards: unreadable \"LastRewardTime\" \"" + lastDate +
                 "\"; streak restarts");
    return 1;
  }
  const long long gap = RewardClock::today() - *lastDay;
  if (gap <= 0) return 0;  // claimed today, or the clock went back
  if (gap == 1) return last % kDays + 1;
  return 1;  // a missed day restarts the streak
}

bool DailyRewards::Claim() {
  const int day = ClaimableDay();
  if (day == 0) return false;
  // The claim and the grants its listeners write are stored together: a crash or a failed
  // write never gives the day twice, nor takes the day without its reward. The claim's own
  // keys still come first.
  PrefTransaction claim;
  if (!Prefs::setInt(kLastReward, day) ||
      !Prefs::setString(kLastRewardTime, RewardClock::format(RewardClock::today()))) {
    Log::error("daily rewards: the claim could not be stored; not granted");
    return false;  // rolled back
  }
  claimed().emit(day);
  const bool stored = claim.commit();
  if (!stored) Log::error("daily rewards: the claim could not be stored; not granted");
  Refresh();
  return stored;
}

void DailyRewards::OpenPanel() {
  if (panel) panel->setActive(true);
  Refresh();
}

void DailyRewards::ClosePanel() {
  if (panel) panel->setActive(false);
}

void DailyRewards::Refresh() {
  const int claimable = ClaimableDay();
  // The streak as the cells show it: days before today's are taken.
  int taken = Prefs::getInt(kLastReward, 0);
  if (claimable == 1) taken = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    Image* cell = cells[i].get();
    if (!cell) continue;
    if (day <= taken)
      cell->color = claimedColor;
    else if (day == claimable)
      cell->color = claimableColor;
    else
      cell->color = waitingColor;
  }
  for (std::size_t i = 0; i < cellLabels.size(); ++i)
    if (Text* label = cellLabels[i].get()) label->text = "Day " + std::to_string(i + 1);
  if (claimButton) claimButton->interactable = claimable != 0;
  if (statusText)
    statusText->text = claimable != 0 ? "Day " + std::to_string(claimable) + " reward is ready!"
                                      : "Come back tomorrow for your next reward";
}

void DailyRewards::start() {
  Refresh();
  if (openWhenClaimable && ClaimableDay() != 0) OpenPanel();
}

void DailyRewards::describe(TypeBuilder<DailyRewards>& t) {
  t.field("panel", &DailyRewards::panel)
      .field("cells", &DailyRewards::cells)
      .field("cellLabels", &DailyRewards::cellLabels)
      .field("claimButton", &DailyRewards::claimButton)
      .field("statusText", &DailyRewards::statusText)
      .field("openWhenClaimable", &DailyRewards::openWhenClaimable)
      .field("claimableColor", &DailyRewards::claimableColor)
      .field("claimedColor", &DailyRewards::claimedColor)
      .field("waitingColor", &DailyRewards::waitingColor)
      .op("ClaimableDay", &DailyRewards::ClaimableDay)
      .op("Claim", &DailyRewards::Claim)
      .op("OpenPanel", &DailyRewards::OpenPanel)
      .op("ClosePanel", &DailyRewards::ClosePanel)
      .op("Refresh", &DailyRewards::Refresh);
}

}  // namespace pk
