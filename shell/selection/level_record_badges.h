#pragma once
// LevelRecordBadges: the records on the level selection: each level button's medal (a star in
// the medal's colour, hidden without one) and best time, and the mode's medal count over the
// grid. Refreshed by the level selection each time it shows a mode's levels.
//
// Two switches under the grid: the ghost setting (store key "Ghosts", on by default) and "watch
// best run": while it is on, a level button opens that level's best run to watch (the levels
// without one cannot be picked), and it is off again once a run is picked.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LevelRecordBadges : public pk::Component {
 public:
  std::vector<pk::Ref<pk::Object>>
      badges;  // one per level button, in level order: shown with a medal
  std::vector<pk::Ref<pk::Image>> medals;  // the star on each badge, in the medal's colour
  std::vector<pk::Ref<pk::Text>> bestTimes;
  pk::Ref<pk::Text> medalCount;
  std::vector<pk::Ref<pk::Button>> buttons;  // the level buttons, for the watch mode
  pk::Ref<pk::Text> ghostLabel;
  pk::Ref<pk::Text> watchLabel;
  bool watching = false;
  // The level about to load is to be watched (read by the level's records, which clear it).
  static inline bool watchNext = false;

  void Refresh(std::string mode);
  void ToggleGhosts();
  void ToggleWatch();
  // A level button's press while watching: true when it opens that level's best run (the level
  // selection then loads the level as usual).
  bool watchLevel(const std::string& mode, int level);

  static void describe(pk::TypeBuilder<LevelRecordBadges>& t);

 private:
  static bool hasRun(const std::string& mode, int level);
  std::string mode_ = "forest";
};
