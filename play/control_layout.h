#pragma once
// ControlLayout: on the level's on-screen controls. `layouts` are the roots of the ways to run
// the runner on the screen, one per choice of the pause panel (the stick, the d-pad, the arrow
// buttons); Show(no) shows that one and hides the others. Before its first frame it shows the
// choice the store keeps under "Controls" (the stick for any other value). The jump, duck and
// action buttons belong to every layout and are not listed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

class ControlLayout : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>> layouts;
  int shown = -1;  // the layout on screen

  void start() override;
  void Show(int no);

  static void describe(pk::TypeBuilder<ControlLayout>& t) {
    t.field("layouts", &ControlLayout::layouts)
        .field("shown", &ControlLayout::shown)
        .op("Show", &ControlLayout::Show);
  }
};
