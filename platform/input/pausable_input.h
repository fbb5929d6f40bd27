#pragma once
// PausableInput: an input that a move may hold still for a moment, as an action carries the
// runner along (the on-screen stick is one). Holding it lets go of what it is pressing and
// ignores it until released. Scenes name it as the type of a reference
// (Registry::addInterface), so what gets held needs no knowledge of the controls' own types.
#include "platform/core/component.h"

namespace pk {

class PausableInput : public Component {
 public:
  void holdInput(bool held) { setEnabled(!held); }
};

}  // namespace pk
