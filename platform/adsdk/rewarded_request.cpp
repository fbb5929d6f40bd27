/*
 * Logs a video offer and passes it, completion included, to the current engine's listeners.
 */
#include "platform/adsdk/rewarded_request.h"

#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pk {

void RewardedRequest::request(RewardKind kind, Order order, RewardCompletion completion) {
  Log::info("video offer (reward kind " + std::to_string(toInt(kind)) + ")");
  Engine* engine = Engine::current();
  // Having no engine counts as having no listener: the completion is dropped without being run.
  if (!engine || engine->events().listenerCount<RewardedVideoRequested>() == 0) {
    Log::info("video offer: no ad network in this build");
    return;
  }
  engine->events().emit(RewardedVideoRequested{kind, order, std::move(completion)});
}

}  // namespace pk
