#pragma once
// RecordPanel: the time trial's part of the success panel, filled in each time the panel shows:
// the run's time, the level's best, the medal this run won and, when the run set the record,
// "New record" with what it took off the old one. The panel's three stars are the medal (one
// bronze, two silver, three gold, the rest dimmed); a level without medal times (the shooting
// range) keeps its three stars lit.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LevelRecords;

class RecordPanel : public pk::Component {
 public:
  pk::Ref<LevelRecords> records;
  pk::Ref<pk::Text> timeText;
  pk::Ref<pk::Text> bestText;
  pk::Ref<pk::Text> medalText;
  pk::Ref<pk::Object> newRecord;  // shown only when the run set the record
  pk::Ref<pk::Text> newRecordText;
  std::vector<pk::Ref<pk::Image>> stars;

  void onEnable() override { Refresh(); }
  void Refresh();

  static void describe(pk::TypeBuilder<RecordPanel>& t);
};
