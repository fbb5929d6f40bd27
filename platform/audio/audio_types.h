#pragma once
// Registers the audio components.
namespace pk {
class Registry;
void registerAudioTypes(Registry& registry);
}  // namespace pk
