#pragma once
// One character's bars on the character screen: health and power on a 0 to 100 scale.
#include "platform/core/registry.h"

struct CharacterSpecification {
  float Health = 0.0f;
  float Power = 0.0f;

  static void describe(pk::StructBuilder<CharacterSpecification>& b) {
    b.field("Health", &CharacterSpecification::Health)
        .field("Power", &CharacterSpecification::Power);
  }
};
