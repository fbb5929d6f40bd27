/*
 * Runs a ping as a routine and reports the result through a callback. CheckInternetConnection
 * takes the busy flag, StartPing adds up frame time in tempTime, and PingFinished clears both
 * before it answers.
 */
#include "ads/check_internet_ping_gp.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

void CheckInternetPing_GP::awake() {
  if (_instance) return;  // an extra copy stays in its scene, unregistered
  _instance = this;
  pk::Engine::current()->scenes().keepAcrossLoads(object());
}

void CheckInternetPing_GP::CheckInternetConnection(Answer action) {
  if (busy) return;
  // Must be set before the routine starts: a ping that is already done finishes inside
  // startRoutine, and setting the flag afterwards would leave it stuck at true.
  busy = true;
  startRoutine(StartPing(kCheckAddress, std::move(action)));
}

void CheckInternetPing_GP::CheckPing(const std::string& ip, Answer action) {
  startRoutine(StartPing(ip, std::move(action)));
}

// The parameters are taken by value so that they live in the routine's frame; references could
// dangle after the first wait.
pk::Routine CheckInternetPing_GP::StartPing(std::string ip, Answer action) {
  const pk::Ping p = pk::PingService::get().start(ip);
  // The first pass runs inside the starting call; later passes at the end of each frame.
  while (!p.isDone() && tempTime < timeOut) {
    tempTime += pk::Time::deltaTime();
    co_await pk::endOfFrame();
  }
  PingFinished(p, action);
}

void CheckInternetPing_GP::PingFinished(const pk::Ping& p, const Answer& action) {
  // Read before the reset below, which would otherwise make every check look instant. The state is
  // cleared before the callback, so the callback may start a new check.
  const float spent = tempTime;
  const float limit = timeOut;
  busy = false;
  tempTime = 0.0f;
  // A reply seen only once the time limit is reached still fails. A round trip of 119 ms passes
  // and one of 120 ms does not.
  const bool ok = spent < limit && p.isDone() && p.time() <= kMaxRoundTripMs;
  if (action) action(ok, p);
}

void CheckInternetPing_GP::describe(pk::TypeBuilder<CheckInternetPing_GP>& t) {
  t.staticField("_instance", &CheckInternetPing_GP::_instance)
      .field("timeOut", &CheckInternetPing_GP::timeOut)
      .field("tempTime", &CheckInternetPing_GP::tempTime)
      .field("busy", &CheckInternetPing_GP::busy);
}
