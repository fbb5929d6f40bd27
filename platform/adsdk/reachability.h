#pragma once
// The internet reachability that the platform reports. It comes from the settings (`none` unless
// the user says otherwise), so nothing leaves the machine by default; the console's `net` double
// changes it for a run. Where the platform knows the device's own link (a browser's online
// state), a link that is down makes nothing reachable, and the value comes back with the link.
#include <optional>
#include <string_view>

namespace pk {

enum class Reachability { NotReachable = 0, Carrier = 1, LocalNetwork = 2 };

class NetReachability {
 public:
  static Reachability get() { return linkUp_ ? value_ : Reachability::NotReachable; }
  // The console's double: it models the world outside the game, so a relaunch keeps it.
  static void set(Reachability r) {
    value_ = r;
    scripted_ = true;
  }
  // The settings' value, unless the double has spoken.
  static void setFromSettings(Reachability r) {
    if (!scripted_) value_ = r;
  }
  // The device's link, as the platform sees it (up unless told otherwise).
  static void setLinkUp(bool up) { linkUp_ = up; }
  static bool online() { return get() != Reachability::NotReachable; }
  // "none", "carrier", "lan"; nullopt for anything else.
  static std::optional<Reachability> parse(std::string_view word);

 private:
  static inline Reachability value_ = Reachability::NotReachable;
  static inline bool scripted_ = false;
  static inline bool linkUp_ = true;
};

}  // namespace pk
