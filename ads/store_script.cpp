/*
 * Runs the store's video rows: a request remembers its row, a watched video raises that row's
 * stored count, and reaching the target pays cash and restarts the count. WatchStatus does this
 * for an open store and refreshes the labels. countVideo is static and touches no label, so a
 * reward can also be counted from the last* values once the store is gone. The row lists are
 * separate vectors, so a row is checked against each list it is read from.
 */
#include "ads/store_script.h"

#include "ads/data_gp.h"
#include "platform/adsdk/rewarded_request.h"
#include "platform/core/log.h"
#include "platform/store/pref_transaction.h"
#include "platform/store/prefs.h"
#include "shell/progress/database_manager.h"

namespace {

// A list of three entries accepts rows 0 to 2.
template <class V>
bool hasRow(const V& v, int row) {
  return row >= 0 && static_cast<std::size_t>(row) < v.size();
}

}  // namespace

// The store enabled last becomes `instance`, the one that Data_GP looks up for a reward.
void StoreScript::onEnable() {
  writeCash();
  nextvideoNo = 1;
  instance = this;
  // Every row's label shows the counter that its watch step keeps.
  for (std::size_t row = 0; row < numberOfvideo.size(); ++row) writeRow(static_cast<int>(row));
}

void StoreScript::ShowRewardedAd(int no) {
  if (!hasRow(numberOfvideo, no) || !hasRow(reward, no)) {
    pk::Log::error("StoreScript: no watch-video row " + std::to_string(no));
    return;
  }
  // Everything is stored before the request goes out, because the reward reads it: WatchStatus
  // takes CurrentVideoNo, and a late reward takes the three static copies.
  CurrentVideoNo = no;
  lastRequestedRow = no;
  lastRowTarget = numberOfvideo[static_cast<std::size_t>(no)];
  lastRowReward = reward[static_cast<std::size_t>(no)];
  pk::RewardedRequest::request(pk::RewardKind::StoreRow, *this, &StoreScript::WatchStatus);
}

// With target 3 and a stored count of 2, the count becomes 3, the cash is paid, 0 is stored and 0
// is returned. From a stored 0 it stores and returns 1, paying nothing.
int StoreScript::countVideo(int row, int target, int rewardCash) {
  const std::string key = rowKey(row);
  pk::PrefTransaction grant;  // the counter and the cash change together
  const int count = pk::Prefs::getInt(key, 0) + 1;
  pk::Prefs::setInt(key, count);
  pk::Log::info("Watch Status Called");
  // A target of 1 pays on every video, since the count restarts at 0 each time.
  if (count == target) {
    DatabaseManager::SetCash(rewardCash);
    pk::Prefs::setInt(key, 0);
  }
  if (!grant.commit()) pk::Log::error("StoreScript: the video count could not be stored");
  // Read again rather than returning `count`, which would still hold the target after a payout.
  return pk::Prefs::getInt(key, 0);
}

// Checks the row again because CurrentVideoNo is a registered field and this method a registered
// operation, so it can run without ShowRewardedAd before it.
void StoreScript::WatchStatus() {
  const int n = CurrentVideoNo;
  if (!hasRow(numberOfvideo, n) || !hasRow(reward, n)) {
    pk::Log::error("StoreScript: no watch-video row " + std::to_string(n));
    return;
  }
  countVideo(n, numberOfvideo[static_cast<std::size_t>(n)], reward[static_cast<std::size_t>(n)]);
  writeRow(n);
  writeCash();
}

// The two labels are independent, and a missing one is skipped. A stored count of 1 with target 3
// reads "1 / 3"; a row without a target shows 0 in its place.
void StoreScript::writeRow(int row) {
  const auto r = static_cast<std::size_t>(row);
  if (hasRow(watchvideoCount, row) && watchvideoCount[r])
    watchvideoCount[r]->text = std::to_string(pk::Prefs::getInt(rowKey(row), 0)) + " / " +
                               std::to_string(hasRow(numberOfvideo, row) ? numberOfvideo[r] : 0);
  if (hasRow(rewardText, row) && rewardText[r] && hasRow(reward, row))
    rewardText[r]->text = std::to_string(reward[r]);
}

void StoreScript::writeCash() {
  const std::string cash = std::to_string(DatabaseManager::GetCash());
  if (CoinsText) CoinsText->text = cash;
  if (mainCoinsText) mainCoinsText->text = cash;
}

void StoreScript::describe(pk::TypeBuilder<StoreScript>& t) {
  t.field("numberOfvideo", &StoreScript::numberOfvideo)
      .field("reward", &StoreScript::reward)
      .field("watchvideoCount", &StoreScript::watchvideoCount)
      .field("rewardText", &StoreScript::rewardText)
      .field("CoinsText", &StoreScript::CoinsText)
      .field("mainCoinsText", &StoreScript::mainCoinsText)
      .field("CurrentVideoNo", &StoreScript::CurrentVideoNo)
      .field("nextvideoNo", &StoreScript::nextvideoNo)
      .staticField("instance", &StoreScript::instance)
      .op("ShowRewardedAd", &StoreScript::ShowRewardedAd)
      .op("WatchStatus", &StoreScript::WatchStatus);
}
