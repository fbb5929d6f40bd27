/*
 * Logs each offer, then calls the installed handler directly with the kind and order the screen
 * gave.
 */
#include "platform/adsdk/rewarded_request.h"

#include <string>

#include "platform/core/log.h"

namespace pk {

void RewardedRequest::request(int kind, Order order) {
  Log::info("video offer (reward kind " + std::to_string(kind) + ")");
  if (!handler()) {
    Log::info("video offer: no ad network in this build");
    return;
  }
  handler()(kind, order);
}

}  // namespace pk
