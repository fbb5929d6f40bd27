/*
 * Stacks copies of a row template in a container and scrolls by moving that container. A
 * successful AddItem, ClearList and Scroll each change the row count or the offset and then call
 * layout. That call limits the offset, sizes and places the container, and picks the visible rows.
 */
#include "promo/more_apps_scroll_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/ui_rect.h"
#include "promo/item_view.h"

namespace pk {

void MoreAppsScrollController::AddItem(const ItemContainer& itemData) {
  Engine* engine = Engine::current();
  if (!engine || !_itemTemplate || !_fitter) return;
  Object* row = engine->instantiate(*_itemTemplate, _fitter.get());
  if (!row) return;
  row->setName("Item" + std::to_string(_itemCount));
  if (auto* view = row->getComponent<ItemView>()) {
    if (view->btn) view->btn->onClick.push_back(itemData.btnAction);
    if (view->appName) view->appName->text = itemData.appName;
    if (view->icon) view->icon->sprite = itemData.sprite;
  }
  row->setLocalScale(glm::vec3(1.0f));
  // The count is still the old one here, so the third row gets 2 * 110 = 220.
  if (auto* r = row->getComponent<UiRect>())
    r->position.y = rowHeight * static_cast<float>(_itemCount);
  _itemCount += 1;
  layout();
}

void MoreAppsScrollController::ClearList() {
  _itemCount = 0;
  if (Engine* engine = Engine::current(); engine && _fitter)
    for (std::size_t i = 0; i < _fitter->childCount(); ++i) engine->destroy(_fitter->child(i));
  scroll = 0.0f;
  layout();
}

void MoreAppsScrollController::Scroll(float pixels) {
  scroll += pixels;
  layout();
}

void MoreAppsScrollController::OnDrag() {
  if (dragArea) Scroll(-dragArea->delta.y);
}

void MoreAppsScrollController::layout() {
  // The container is as tall as its rows; scrolling moves it within the view.
  const float content = rowHeight * static_cast<float>(_itemCount);
  // Six rows of 110 in a 440 view can scroll by 660 - 440 = 220. A list shorter than the view
  // gives a negative difference, which std::max raises to 0, since std::clamp needs ordered
  // bounds.
  scroll = std::clamp(scroll, 0.0f, std::max(0.0f, content - viewHeight));
  if (!_fitter) return;
  if (auto* r = _fitter->getComponent<UiRect>()) {
    r->size.y = content;
    r->position.y = -scroll;
  }
  // Rows outside the view are hidden (the UI does not clip); rows being removed stay as they are.
  int row = 0;
  for (std::size_t i = 0; i < _fitter->childCount(); ++i) {
    Object* child = _fitter->child(i);
    if (child->pendingRemoval()) continue;
    const float top = rowHeight * static_cast<float>(row++) - scroll;
    // Half a pixel absorbs rounding. At scroll 110, row 0 is hidden and row 4, ending at 440, is
    // shown.
    child->setActive(top > -0.5f && top + rowHeight <= viewHeight + 0.5f);
  }
}

}  // namespace pk
