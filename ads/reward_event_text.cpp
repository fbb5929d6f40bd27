/*
 * Splits a reward event text at its bars and checks that the second field is a number.
 */
#include "ads/reward_event_text.h"

#include <charconv>

namespace reward_event_text {

bool isRewardApproved(std::string_view text) {
  std::string_view fields[3];
  std::size_t count = 0;
  std::size_t from = 0;
  while (count < 3) {
    const std::size_t bar = text.find('|', from);
    fields[count++] = text.substr(from, bar == std::string_view::npos ? bar : bar - from);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  if (count < 3) return false;
  const std::string_view amount = fields[1];
  if (amount.empty()) return false;
  double value = 0.0;
  const char* end = amount.data() + amount.size();
  const auto res = std::from_chars(amount.data(), end, value);
  // The number must fill the whole field: "A|10|B" passes, while "A|10x|B" stops at the x and
  // fails.
  return res.ec == std::errc() && res.ptr == end;
}

}  // namespace reward_event_text
