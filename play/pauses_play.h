#pragma once
// PausesPlay: on a dialog that covers a running level (the rate panel, the new-runner offer).
// While the dialog shows, the level stands still as under the pause panel (time scale 0: the
// clock, the runner, the movers and the delayed steps); when it closes, play goes on. A dialog
// shown before the start or after the end of a level holds nothing. The pause panel's resume
// asks `holdingAny` first, so a pause opened on top of such a dialog (a lost focus, say) and
// resumed does not let the level run behind it.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class PausesPlay : public pk::Component {
 public:
  bool holding = false;  // this dialog stopped the level and starts it again when it closes

  void onEnable() override;
  void onDisable() override;

  // Whether a shown dialog holds the level still.
  static bool holdingAny() { return holders_ > 0; }

  static void describe(pk::TypeBuilder<PausesPlay>& t) { t.field("holding", &PausesPlay::holding); }

 private:
  static inline int holders_ = 0;
};
