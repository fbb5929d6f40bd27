#pragma once
namespace pk {
class Registry;
// Particle bursts and text in the world.
void registerEffectsTypes(Registry& r);
}  // namespace pk
