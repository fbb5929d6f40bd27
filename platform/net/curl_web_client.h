#pragma once
// Web GET over libcurl's multi interface on one worker thread: the main thread only queues
// requests and later reads the finished ones, so a slow download never holds up a frame.
// Redirects are followed here, hop by hop, each new address checked by the same rules as the
// first (http or https only; loopback only when `loopbackOnly`), at most the limit's count.
// libcurl and the worker start with the first request: a run that never downloads (the shipped
// descriptors are files) pays neither the TLS library's start-up nor its memory.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/web_client.h"

namespace pk {

class CurlWebClient : public WebClient {
 public:
  // `loopbackOnly`: requests to anything but 127.0.0.0/8 or ::1 fail (automation runs).
  explicit CurlWebClient(bool loopbackOnly = false);
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  void start(WebRequestPtr request, const WebLimits& limits) override;

  struct Job;  // one request in flight (defined in the source)

 private:
  void run();
  void startWorker();  // on the main thread, before the first request is queued
  bool loopbackOnly_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Job*> queued_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace pk
