#pragma once
// The more-apps page's list: rows copied from a template into a container that grows with them,
// scrolled by dragging.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/drag_area.h"
#include "promo/item_container.h"

namespace pk {

class MoreAppsScrollController : public Component {
 public:
  Ref<Object> _itemTemplate;
  Ref<Object> _fitter;
  Ref<DragArea> dragArea;  // the list's drag area (scrolling)
  int _itemCount = 0;
  float rowHeight = 110.0f;   // reference pixels from one row to the next
  float scroll = 0.0f;        // how far the list is scrolled up, reference pixels
  float viewHeight = 440.0f;  // visible height of the list

  void AddItem(const ItemContainer& itemData);
  void ClearList();
  int ItemCount() const { return _itemCount; }
  // Drags move the list; it stops at its ends.
  void Scroll(float pixels);
  // Bound to the drag area's drags: follows its latest movement.
  void OnDrag();

  static void describe(TypeBuilder<MoreAppsScrollController>& t) {
    t.field("_itemTemplate", &MoreAppsScrollController::_itemTemplate)
        .field("_fitter", &MoreAppsScrollController::_fitter)
        .field("_itemCount", &MoreAppsScrollController::_itemCount)
        .field("dragArea", &MoreAppsScrollController::dragArea)
        .field("rowHeight", &MoreAppsScrollController::rowHeight)
        .field("scroll", &MoreAppsScrollController::scroll)
        .field("viewHeight", &MoreAppsScrollController::viewHeight)
        .op("ClearList", &MoreAppsScrollController::ClearList)
        .op("ItemCount", &MoreAppsScrollController::ItemCount)
        .op("Scroll", &MoreAppsScrollController::Scroll)
        .op("OnDrag", &MoreAppsScrollController::OnDrag);
  }

 private:
  void layout();
};

}  // namespace pk
