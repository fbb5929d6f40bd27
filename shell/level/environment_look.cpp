/*
 * Applies one environment's colours, haze and sunlight as its object is enabled. It writes to the
 * first active camera and then to the first active light; a missing camera is logged and the light
 * is still set, while a missing light ends the work. The light it changed is remembered in `sun`.
 */
#include "shell/level/environment_look.h"

#include <cmath>

#include "platform/core/active_list.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/graphics/camera.h"

void EnvironmentLook::onEnable() {
  const auto& cameras = pk::ActiveList<pk::SceneCamera>::items();
  if (cameras.empty()) {
    pk::Log::warning("EnvironmentLook on \"" + object().name() + "\": no active camera to tint");
  } else {
    pk::SceneCamera& camera = *cameras.front();
    camera.background = skyColor;
    camera.horizon = horizonColor;
    // A NaN or infinite distance becomes 0, which means no haze.
    camera.fogDistance = std::isfinite(fogDistance) ? fogDistance : 0.0f;
  }
  const auto& lights = pk::ActiveList<pk::SceneLight>::items();
  if (lights.empty()) {
    pk::Log::warning("EnvironmentLook on \"" + object().name() + "\": no active light to set");
    return;
  }
  pk::SceneLight& light = *lights.front();
  light.color = sunColor;
  // Infinity would pass the `> 0` test alone, so finiteness is checked too; -2 ends up as 0.
  light.intensity = std::isfinite(sunIntensity) && sunIntensity > 0.0f ? sunIntensity : 0.0f;
  light.ambient = ambientColor;
  // The sun is a root of the environment scene, so its local angles are its world ones.
  light.object().setLocalEulerAngles(sunRotation);
  sun = &light;
}

void EnvironmentLook::describe(pk::TypeBuilder<EnvironmentLook>& t) {
  t.field("skyColor", &EnvironmentLook::skyColor)
      .field("horizonColor", &EnvironmentLook::horizonColor)
      .field("fogDistance", &EnvironmentLook::fogDistance)
      .field("sunColor", &EnvironmentLook::sunColor)
      .field("sunIntensity", &EnvironmentLook::sunIntensity)
      .field("ambientColor", &EnvironmentLook::ambientColor)
      .field("sunRotation", &EnvironmentLook::sunRotation)
      .field("sun", &EnvironmentLook::sun);
}
