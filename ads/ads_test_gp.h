#pragma once
// The advertising diagnostic screen: switches between a main-menu panel and a selection panel
// (each may carry an ad point) and leads to the level.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

class AdsTest_GP : public pk::Component {
 public:
  pk::Ref<pk::Object> MainMenuPannel;
  pk::Ref<pk::Object> selectionPannel;

  void BtnMainMenu();
  void BtnSelection();
  void BtnGamePlay();

  static void describe(pk::TypeBuilder<AdsTest_GP>& t);
};
