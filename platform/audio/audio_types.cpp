/*
 * Adds AudioSource to the registry it is given, under that name.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"

namespace pk {

void registerAudioTypes(Registry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace pk
