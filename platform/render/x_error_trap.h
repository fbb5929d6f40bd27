#pragma once
// While one of these lives, an error the X server sends back is recorded instead of ending the
// process: by default the X library prints the error and exits, so a broken GL install would
// kill the game inside window creation with no word of ours. Does nothing where the X library is
// not loaded (offscreen, Wayland).
#include <string>

namespace pk {

class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // The first error caught, as "X error CODE on request MAJOR.MINOR", or "" when none came.
  std::string caught() const;

 private:
  void* previous_ = nullptr;
  bool installed_ = false;
};

}  // namespace pk
