#pragma once
// Registers the sound components (music manager, settings panel, one-shot player).
namespace pk {
class Registry;
void registerSoundTypes(Registry& registry);
}  // namespace pk
