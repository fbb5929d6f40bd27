/*
 * Maps three exact lower-case words to reachability values; "LAN" or an empty word gives nullopt.
 */
#include "platform/adsdk/reachability.h"

namespace pk {

std::optional<Reachability> NetReachability::parse(std::string_view word) {
  if (word == "none") return Reachability::NotReachable;
  if (word == "carrier") return Reachability::Carrier;
  if (word == "lan") return Reachability::LocalNetwork;
  return std::nullopt;
}

}  // namespace pk
