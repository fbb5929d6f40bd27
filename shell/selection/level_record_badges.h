#pragma once
// LevelRecordBadges: the records on the level selection: each level button's medal (a star in
// the medal's colour, hidden without one) and best time, and the mode's medal count over the
// grid. Refreshed by the level selection each time it shows a mode's levels.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LevelRecordBadges : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>>
      badges;  // one per level button, in level order: shown with a medal
  std::vector<pk::Ref<pk::Image>> medals;  // the star on each badge, in the medal's colour
  std::vector<pk::Ref<pk::Text>> bestTimes;
  pk::Ref<pk::Text> medalCount;

  void Refresh(std::string mode);

  static void describe(pk::TypeBuilder<LevelRecordBadges>& t);
};
