#pragma once
// Something that serves web requests whose address the web layer has already accepted.
#include "platform/net/web_request.h"

namespace pk {

class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual void start(WebRequestPtr request, const WebLimits& limits) = 0;
};

}  // namespace pk
