/*
 * Looks an address up by exact string match and finishes the request within the call, so a caller
 * that gets true back holds a request already done, failed or not.
 */
#include "platform/net/scripted_web_answers.h"

namespace pk {

bool ScriptedWebAnswers::answer(const std::string& url, WebRequest& request,
                                const WebLimits& limits) const {
  auto it = answers_.find(url);
  if (it == answers_.end()) return false;
  const Answer& a = it->second;
  if (a.status >= 400)
    request.fail("HTTP error " + std::to_string(a.status), a.status);
  else if (a.bytes.size() > limits.maxBytes)
    request.fail("response larger than " + std::to_string(limits.maxBytes) + " bytes", a.status);
  else
    request.complete(a.bytes, a.status);
  return true;
}

}  // namespace pk
