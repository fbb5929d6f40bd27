/*
 * Fills the page in stages: start hides the button and lists the built-in rows, and updateUI
 * replaces them once a descriptor is at hand.
 */
#include "promo/more_apps_handler.h"

#include "platform/core/engine.h"
#include "promo/item_loader.h"
#include "promo/routine_with_data.h"

namespace pk {

void MoreAppsHandler::start() {
  showButton(false);
  loadStaticItems();
  startFromCacheOrDownload();
}

void MoreAppsHandler::showButton(bool on) {
  if (_moreAppsBtn) _moreAppsBtn->object().setActive(on);
}

void MoreAppsHandler::loadStaticItems() {
  ItemLoader* loader = getComponent<ItemLoader>();
  if (!loader) return;
  MoreAppsScrollController* rows = list();
  if (rows) {
    for (const ItemElement& e : loader->AndroidApps) {
      // Skips the app that is running, so the page does not promote it to its own users.
      if (e.AppId == Application::packageId()) continue;
      rows->AddItem(
          ItemContainer{ItemLoader::iconSprite(e.AppIcon), e.AppName, getBtnAction(e.AppId)});
    }
    if (rows->ItemCount() >= 1) showButton(true);
  }
  // The loader is removed even when there is no list, so once it is gone another call adds
  // nothing.
  if (Engine* engine = Engine::current()) engine->destroy(loader, 0.1f);
}

Routine MoreAppsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    logError("desciptor is NULL");
    co_return;
  }
  bool cleared = false;
  for (int i = 0; i < _currentDesc->AppsCount; ++i) {
    if (forceReplace || !FileIO::exists(FileUtils::GetImagePath(i))) {
      RoutineWithData download(downloadImage(i));
      co_await download.routine;
      const bool* ok = download.result.as<bool>();
      if (!ok || !*ok) {
        logError("Failded to load image");
        continue;  // an app without its icon is left out of the page
      }
    }
    MoreAppsScrollController* rows = list();
    if (!rows) continue;
    // Clearing waits for the first app whose icon is ready, so if every download fails the rows
    // already shown stay.
    if (!cleared) {
      rows->ClearList();
      cleared = true;
    }
    // The same i picks the app and its icon file, so skipped apps must not shift the index.
    const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(i)];
    if (!isOwnApp(item.Id))
      rows->AddItem(ItemContainer{FileUtils::GetSprite(i), item.AppTitle.value_or(""),
                                  getBtnAction(item.Id.value_or(""))});
  }
  MoreAppsScrollController* rows = list();
  showButton(rows && rows->ItemCount() >= 1);
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

}  // namespace pk
