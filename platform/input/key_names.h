#pragma once
// Names of the keys a player can bind and a script can press ("Space", "W", "Left", "F5"), the
// same in both directions.
#include <optional>
#include <string_view>

#include "platform/input/input_state.h"

namespace pk {

std::optional<Key> keyFromName(std::string_view name);
// "" for a key with no name.
std::string_view keyName(Key key);

}  // namespace pk
