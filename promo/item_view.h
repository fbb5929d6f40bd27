#pragma once
// One row of the more-apps page: its icon, its name and its store button.
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pk {

class ItemView : public Component {
 public:
  Ref<Image> icon;
  Ref<Text> appName;
  Ref<Button> btn;

  static void describe(TypeBuilder<ItemView>& t) {
    t.field("icon", &ItemView::icon)
        .field("appName", &ItemView::appName)
        .field("btn", &ItemView::btn);
  }
};

}  // namespace pk
