#pragma once
// PlayText: a label that types its text out one character at a time when it starts, then
// reveals its button.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class PlayText : public pk::Component {
 public:
  pk::Ref<pk::Text> objectiveText;
  std::string _string;
  pk::Ref<pk::Button> gotItButton;
  float wt = 0.05f;  // seconds per character, one wait reused for every character

  void start() override;
  pk::Routine PlayTextFun(std::string newText);

  static void describe(pk::TypeBuilder<PlayText>& t) {
    t.field("objectiveText", &PlayText::objectiveText)
        .field("_string", &PlayText::_string)
        .field("gotItButton", &PlayText::gotItButton)
        .field("wt", &PlayText::wt);
  }
};

// Types `text` into `label` at `secondsPerChar` (measured from the start, so a long text does
// not drift by a frame per character), never splitting a UTF-8 character; `who` names the
// typist in warnings. Returns when the last character's wait is over.
pk::Routine typeText(pk::Ref<pk::Text> label, std::string text, float secondsPerChar,
                     std::string who);
