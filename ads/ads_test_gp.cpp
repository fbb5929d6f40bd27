/*
 * Button handlers that show one of two panels at a time, or load the level scene. Either panel
 * reference may be empty, and its step is then skipped.
 */
#include "ads/ads_test_gp.h"

#include "platform/core/engine.h"

void AdsTest_GP::BtnMainMenu() {
  if (MainMenuPannel) MainMenuPannel->setActive(true);
  if (selectionPannel) selectionPannel->setActive(false);
}

void AdsTest_GP::BtnSelection() {
  if (MainMenuPannel) MainMenuPannel->setActive(false);
  if (selectionPannel) selectionPannel->setActive(true);
}

// The scene is found by name, so this text must match the level scene's name.
void AdsTest_GP::BtnGamePlay() { pk::Engine::current()->scenes().loadScene("GamePlay"); }

void AdsTest_GP::describe(pk::TypeBuilder<AdsTest_GP>& t) {
  t.field("MainMenuPannel", &AdsTest_GP::MainMenuPannel)
      .field("selectionPannel", &AdsTest_GP::selectionPannel)
      .op("BtnMainMenu", &AdsTest_GP::BtnMainMenu)
      .op("BtnSelection", &AdsTest_GP::BtnSelection)
      .op("BtnGamePlay", &AdsTest_GP::BtnGamePlay);
}
