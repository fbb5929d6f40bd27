#pragma once
// Plays one clip on demand, for buttons and animation events.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class AudioPlay : public pk::Component {
 public:
  pk::Ref<pk::AudioSource> ad;
  pk::AudioClip clip;

  void PlaSFX() {
    if (ad) ad->PlayOneShot(clip);
  }

  static void describe(pk::TypeBuilder<AudioPlay>& t) {
    t.field("ad", &AudioPlay::ad).field("clip", &AudioPlay::clip).op("PlaSFX", &AudioPlay::PlaSFX);
  }
};
