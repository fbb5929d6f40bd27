#pragma once
// Screen-layout conversions against the 1280x720 reference layout, and one process-wide flag.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class AppController_GP : public pk::Component {
 public:
  static inline bool adShowing = false;

  // Reference units to screen pixels and back, evaluated in this order in 32-bit float.
  static float getMWidth(float p);
  static float getMHeight(float p);
  static float getRWidth(float p);
  static float getRHeight(float p);
  static void ButtonsOff(std::vector<pk::Ref<pk::Object>> objects, bool on);
  static void CollidersOff(std::vector<pk::Ref<pk::Object>> objects, bool on);

  static void describe(pk::TypeBuilder<AppController_GP>& t) {
    t.staticField("adShowing", &AppController_GP::adShowing)
        .op("getMWidth", &AppController_GP::getMWidth)
        .op("getMHeight", &AppController_GP::getMHeight)
        .op("getRWidth", &AppController_GP::getRWidth)
        .op("getRHeight", &AppController_GP::getRHeight)
        .op("ButtonsOff", &AppController_GP::ButtonsOff)
        .op("CollidersOff", &AppController_GP::CollidersOff);
  }
};
