#pragma once
// The main menu's runner: a copy of the character the player selected, wearing the outfit chosen
// for it, standing where the scene puts this object. It stands still (no animation), so the menu
// keeps drawing from its saved picture.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class MenuRunner : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>> Runners;  // character templates, in character index order
  std::vector<std::string> OutfitSets;       // each runner's texture-set prefix, same order
  pk::Ref<pk::Object> Shown;                 // the copy standing in the menu
  int runner = 0;                            // index of the runner shown
  int outfit = 0;                            // index of the outfit it wears

  void start() override;

  static void describe(pk::TypeBuilder<MenuRunner>& t);
};
