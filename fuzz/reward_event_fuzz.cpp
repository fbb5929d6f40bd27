// The second ad network's event text on arbitrary bytes: never reads out of range, and a text
// it accepts as a reward has at least two '|' separators.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/reward_event_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool reward = reward_event_text::isRewardApproved(text);
  if (reward && std::count(text.begin(), text.end(), '|') < 2) std::abort();
  return 0;
}
