#pragma once
// The objective panel: shows one text of a list at once, chosen by the caller or by the stored
// "C_Level".
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

class ObjectivePanelScript : public pk::Component {
 public:
  std::vector<std::string> ObjTexts{
      "Go to the construction side and get the contract from your client"};
  pk::Ref<pk::Object> objectiveDial;
  pk::Ref<pk::Text> ObjectiveText;
  pk::Ref<pk::Text> helpText;
  static inline int objectiveno = 0;
  static inline pk::Ref<ObjectivePanelScript> instance;
  int curentLevel = 0;

  void start() override;
  void onDestroy() override;
  void ShowObjectiveText(int no);
  void ShowObjectiveTextSecond(int no);

  static void describe(pk::TypeBuilder<ObjectivePanelScript>& t);

 private:
  void showEntry(int index, const char* why);
};
