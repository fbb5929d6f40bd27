#pragma once
// DragArea: a region that reports pointer drags (camera look, on-screen sticks): the begin, drag
// and end bindings run as the pointer goes down in it, moves and comes up; `delta` holds the
// last movement in reference pixels. With `holdsPointer` (the camera's look), a mouse drag holds
// the pointer in place while the button is down, so the turn goes on past the window's edge.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class DragArea : public Component {
 public:
  std::vector<Binding> onBeginDrag;
  std::vector<Binding> onDrag;
  std::vector<Binding> onEndDrag;
  glm::vec2 delta{0.0f};
  bool dragging = false;
  bool holdsPointer = false;

  void beginDrag();
  void drag(glm::vec2 movement);
  void endDrag();

  static void describe(TypeBuilder<DragArea>& t) {
    t.field("onBeginDrag", &DragArea::onBeginDrag)
        .field("onDrag", &DragArea::onDrag)
        .field("onEndDrag", &DragArea::onEndDrag)
        .field("delta", &DragArea::delta)
        .field("dragging", &DragArea::dragging)
        .field("holdsPointer", &DragArea::holdsPointer);
  }
};

}  // namespace pk
