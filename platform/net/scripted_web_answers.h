#pragma once
// Scripted answers to web requests (the automation console's `http` double): an address answers
// with bytes, with a text, or with an HTTP error status, at once, instead of the network.
#include <map>
#include <string>

#include "platform/net/web_request.h"

namespace pk {

class ScriptedWebAnswers {
 public:
  void answerBytes(const std::string& url, std::string bytes) {
    answers_[url] = Answer{std::move(bytes), 200};
  }
  void answerStatus(const std::string& url, long status) { answers_[url] = Answer{{}, status}; }
  void clear() { answers_.clear(); }
  bool has(const std::string& url) const { return answers_.count(url) != 0; }

  // Serves the request when the address has an answer; false when it has none. The byte cap of
  // the request's kind holds here as it does for the network.
  bool answer(const std::string& url, WebRequest& request, const WebLimits& limits) const;

 private:
  struct Answer {
    std::string bytes;
    long status = 200;
  };
  std::map<std::string, Answer> answers_;
};

}  // namespace pk
