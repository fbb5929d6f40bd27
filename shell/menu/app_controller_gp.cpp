/*
 * Converts lengths between a 1280x720 layout and the real screen, and switches lists of objects or
 * their colliders on or off.
 */
#include "shell/menu/app_controller_gp.h"

#include "platform/app/application.h"

namespace {
float screenW() { return static_cast<float>(pk::Application::screenWidth()); }
float screenH() { return static_cast<float>(pk::Application::screenHeight()); }
}  // namespace

// On a 1920 pixel wide screen, 640 units give 0.5 of the width, so 960 pixels; `getRWidth` turns
// 960 back into 640.
float AppController_GP::getMWidth(float p) { return p * 100.0f / 1280.0f / 100.0f * screenW(); }
float AppController_GP::getMHeight(float p) { return p * 100.0f / 720.0f / 100.0f * screenH(); }
float AppController_GP::getRWidth(float p) { return p * 100.0f / screenW() / 100.0f * 1280.0f; }
float AppController_GP::getRHeight(float p) { return p * 100.0f / screenH() / 100.0f * 720.0f; }

void AppController_GP::ButtonsOff(std::vector<pk::Ref<pk::Object>> objects, bool on) {
  for (auto& o : objects)
    if (o) o->setActive(on);
}

void AppController_GP::CollidersOff(std::vector<pk::Ref<pk::Object>> objects, bool on) {
  for (auto& o : objects) {
    if (!o) continue;
    for (const auto& c : o->components()) {
      const std::string& name = c->type().name;
      // The length test comes first because `size() - 8` would wrap around for a shorter name.
      if (name.size() >= 8 && name.compare(name.size() - 8, 8, "Collider") == 0) {
        c->setEnabled(on);
        // Stops at the object's first collider; later ones keep their state.
        break;
      }
    }
  }
}
