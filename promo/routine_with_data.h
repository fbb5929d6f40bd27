#pragma once
// Runs an inner routine inside a routine of its own and keeps the last value the inner routine
// produced: a caller waits on `routine`, then reads `result`. The object must outlive `routine`
// (callers keep it in their own frame while they wait).
#include "platform/core/routine.h"

namespace pk {

class RoutineWithData {
 public:
  explicit RoutineWithData(Routine inner) : target(std::move(inner)), routine(run()) {}
  RoutineWithData(const RoutineWithData&) = delete;
  RoutineWithData& operator=(const RoutineWithData&) = delete;

  Value result;
  Routine target;
  Routine routine;

 private:
  Routine run() { result = co_await target; }
};

}  // namespace pk
