#include "ads/data_gp.h"

#include <utility>

#include "ads/store_script.h"
#include "platform/adsdk/reward_grants.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/common/game_events.h"
#include "shell/progress/database_manager.h"

namespace {

// Kind 5 is tested with 1 << 5 = 32. The range stops at 30 so that the shift stays clear of the
// sign bit of a 32-bit int.
bool wasRequested(int kind) {
  return kind >= 0 && kind < 31 && (Data_GP::requestedKinds & (1 << kind)) != 0;
}

}  // namespace

// Kinds outside 0 to 30 are ignored, so wasRequested stays false for them.
void Data_GP::noteRequested(int kind) {
  if (kind >= 0 && kind < 31) requestedKinds |= 1 << kind;
}

void Data_GP::storeRequest(int kind, const pk::RewardCompletion& completion) {
  AdType = kind;
  completion_ = completion;
  completionKind_ = kind;
}

// The request's own completion when it still applies; else the kind owner's grant
// (reward_grants.h): the screens' modules connect theirs, the advertising connects the store's
// and the plain cash one below.
void Data_GP::RewardedAdWatched() {
  pk::Log::info("Reward Received");
  const int kind = AdType;
  bool screenPresent = false;
  pk::RewardCompletion carried = std::move(completion_);
  completion_ = {};  // one reward per request: a late one takes the kind's grant
  if (carried.grant && completionKind_ == kind && pk::HandleTable::get(carried.asker)) {
    carried.grant();
    screenPresent = true;
  } else {
    pk::emitEvent(
        pk::RewardDue{static_cast<pk::RewardKind>(kind), wasRequested(kind), &screenPresent});
  }
  pk::emitEvent(pk::RewardGranted{static_cast<pk::RewardKind>(kind), screenPresent});
}

void Data_GP::connectGrants(pk::Events& events) {
  using pk::RewardKind;
  pk::grantReward(
      events, RewardKind::StoreRow,
      [] {
        StoreScript* store = StoreScript::instance.get();
        if (store) store->WatchStatus();
        return store != nullptr;
      },
      [] {
        StoreScript::countVideo(StoreScript::lastRequestedRow, StoreScript::lastRowTarget,
                                StoreScript::lastRowReward);
      });
  pk::grantReward(
      events, RewardKind::Cash, [] { return false; }, [] { DatabaseManager::SetCash(500); },
      pk::GoneSteps::Always);
}

void Data_GP::describe(pk::TypeBuilder<Data_GP>& t) {
  t.staticField("AdType", &Data_GP::AdType)
      .staticField("requestedKinds", &Data_GP::requestedKinds)
      .op("RewardedAdWatched", &Data_GP::RewardedAdWatched);
}
