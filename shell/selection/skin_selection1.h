#pragma once
// Outfit by parts: exactly one of the alternative part groups is shown.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class SkinSelection1 : public pk::Component {
 public:
  int _skinNum = 0;
  std::vector<pk::Ref<pk::Object>> Skins;

  void start() override;
  void SelectSkin(int no);

  static void describe(pk::TypeBuilder<SkinSelection1>& t);
};
