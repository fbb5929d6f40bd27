/*
 * Types a text into a label against the clock. typeText appends one UTF-8 character per step and
 * waits until that character's due time; PlayText runs it with its own fields, then shows the
 * button.
 */
#include "play/play_text.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "play/utf8_steps.h"

pk::Routine typeText(pk::Ref<pk::Text> label, std::string text, float secondsPerChar,
                     std::string who) {
  // NaN, infinite or negative values become 0, which types everything without waiting.
  if (!std::isfinite(secondsPerChar) || secondsPerChar < 0.0f) secondsPerChar = 0.0f;
  const double begun = pk::Time::time();
  std::size_t typed = 0;
  bool warned = false;
  for (std::size_t at = 0; at < text.size(); ++typed) {
    std::size_t length = 0;
    const std::string_view ch = pk::utf8TypedChar(text, at, length);
    if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80u && !warned) {
      warned = true;
      pk::Log::warning(who + ": the text is not valid UTF-8 at byte " + std::to_string(at) +
                       "; such bytes type as a replacement mark");
    }
    at += length;
    if (label) label->text.append(ch);
    // At 0.05 s the third character's wait ends 0.15 s after the start; after a late frame `left`
    // is negative and the next characters catch up at once.
    const double due = begun + static_cast<double>(typed + 1) * secondsPerChar;
    const double left = due - pk::Time::time();
    if (left > 1e-6) co_await pk::wait(static_cast<float>(left));
  }
}

void PlayText::start() { startRoutine(PlayTextFun(_string)); }

pk::Routine PlayText::PlayTextFun(std::string newText) {
  co_await typeText(objectiveText, std::move(newText), wt, "PlayText");
  if (gotItButton) gotItButton->object().setActive(true);
}
