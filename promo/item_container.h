#pragma once
// The data of one row of the more-apps page.
#include <string>

#include "platform/core/binding.h"

namespace pk {

struct ItemContainer {
  std::string sprite;  // the icon's sprite name ("" for none)
  std::string appName;
  Binding btnAction;
};

}  // namespace pk
