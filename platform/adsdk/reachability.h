#pragma once
// The internet reachability that the platform reports. It comes from the settings (`none` unless
// the user says otherwise), so nothing leaves the machine by default; the console's `net` double
// changes it for a run.
#include <optional>
#include <string_view>

namespace pk {

enum class Reachability { NotReachable = 0, Carrier = 1, LocalNetwork = 2 };

class NetReachability {
 public:
  static Reachability get() { return value_; }
  // The console's double: it models the world outside the game, so a relaunch keeps it.
  static void set(Reachability r) {
    value_ = r;
    scripted_ = true;
  }
  // The settings' value, unless the double has spoken.
  static void setFromSettings(Reachability r) {
    if (!scripted_) value_ = r;
  }
  static bool online() { return value_ != Reachability::NotReachable; }
  // "none", "carrier", "lan"; nullopt for anything else.
  static std::optional<Reachability> parse(std::string_view word);

 private:
  static inline Reachability value_ = Reachability::NotReachable;
  static inline bool scripted_ = false;
};

}  // namespace pk
