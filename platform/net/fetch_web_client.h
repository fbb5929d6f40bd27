#pragma once
// Web GET in the browser build, over the browser's own fetch. A browser page has no threads to
// spare and needs none: the request runs on the browser's event loop and completes the
// WebRequest from a callback on the main thread, between two frames.
//
// The rules match the desktop client's: http or https only (checked again here), loopback only
// when `loopbackOnly`, the byte cap and the total time of the request's limits. A redirect is
// refused rather than followed: the browser would follow it without letting the game check the
// next address, and the game's own descriptors never redirect.
#include "platform/net/web_client.h"

namespace pk {

class FetchWebClient : public WebClient {
 public:
  explicit FetchWebClient(bool loopbackOnly = false) : loopbackOnly_(loopbackOnly) {}
  void start(WebRequestPtr request, const WebLimits& limits) override;

 private:
  bool loopbackOnly_;
};

}  // namespace pk
