#pragma once
// The second network's reward event text: "REWARDAPPROVEDINFO|amount|currency". A text counts
// as a reward only with at least three '|'-separated fields, the second a decimal number. Any
// text at all is read safely (it comes from outside the game).
#include <string_view>

namespace reward_event_text {

bool isRewardApproved(std::string_view text);

}  // namespace reward_event_text
