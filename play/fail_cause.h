#pragma once
// What ended a failed run, as the failure panel tells it: noted by the course's deadly zones, the
// range's last bullet, last target or targets lost out of reach, and the countdown, just before the
// failure path runs.
#include "platform/core/registry.h"

enum class FailCause : unsigned char {
  None,
  Water,
  Fall,
  Thorns,
  KillBlock,
  TimeUp,
  Bullets,
  Targets,
  Escaped
};
template <>
struct pk::EnumNames<FailCause> {
  static constexpr pk::EnumName<FailCause> table[] = {
      {FailCause::None, "none"},           {FailCause::Water, "water"},
      {FailCause::Fall, "fall"},           {FailCause::Thorns, "thorns"},
      {FailCause::KillBlock, "killBlock"}, {FailCause::TimeUp, "timeUp"},
      {FailCause::Bullets, "bullets"},     {FailCause::Targets, "targets"},
      {FailCause::Escaped, "escaped"},
  };
};
