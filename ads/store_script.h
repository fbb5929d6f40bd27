#pragma once
// The store's watch-videos-for-cash rows: each row counts videos towards its target in the
// preference store ("GetWatchVideo" + row) and pays the row's cash when the count reaches the
// target exactly, then starts again at 0.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

class StoreScript : public pk::Component {
 public:
  std::vector<int> numberOfvideo;
  std::vector<int> reward;
  std::vector<pk::Ref<pk::Text>> watchvideoCount;
  std::vector<pk::Ref<pk::Text>> rewardText;
  pk::Ref<pk::Text> CoinsText;
  pk::Ref<pk::Text> mainCoinsText;
  int CurrentVideoNo = 0;
  int nextvideoNo = 0;
  static inline pk::Ref<StoreScript> instance;
  // The row asked for last, with its target and cash: what a reward that arrives after the
  // store has closed still counts.
  static inline int lastRequestedRow = 0;
  static inline int lastRowTarget = 0;
  static inline int lastRowReward = 0;

  void onEnable() override;
  void ShowRewardedAd(int no);
  void WatchStatus();
  // One more video on row `row`; pays `rewardCash` when the count reaches `target`. Returns the
  // count now stored.
  static int countVideo(int row, int target, int rewardCash);
  static std::string rowKey(int row) { return "GetWatchVideo" + std::to_string(row); }

  static void describe(pk::TypeBuilder<StoreScript>& t);

 private:
  void writeRow(int row);
  void writeCash();
};
