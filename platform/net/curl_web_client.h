#pragma once
// Web GET over libcurl's multi interface on one worker thread: the main thread only queues
// requests and later reads the finished ones, so a slow download never holds up a frame.
// Redirects are followed here, hop by hop, each new address checked by the same rules as the
// first (http or https only; loopback only when `loopbackOnly`), at most the limit's count.
// The worker starts with the first request and opens the web library: a run that never downloads
// (the shipped descriptors are files) loads neither the library nor its dependencies. Without a
// usable library every request fails with the reason, and one warning is logged.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/web_client.h"

namespace pk {

struct CurlLibrary;

class CurlWebClient : public WebClient {
 public:
  // `loopbackOnly`: requests to anything but 127.0.0.0/8 or ::1 fail (automation runs).
  // `libraryName`: the web library's file name (tests name a missing one).
  explicit CurlWebClient(bool loopbackOnly = false, std::string libraryName = "libcurl.so.4");
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  void start(WebRequestPtr request, const WebLimits& limits) override;

  struct Job;  // one request in flight (defined in the source)

 private:
  void run();
  // On the worker, first: opens the library; without it fails what is queued and returns false.
  bool openLibrary();
  // On the main thread: the one warning of a library that could not be opened.
  void logLibraryFailure();
  bool loopbackOnly_;
  std::string libraryName_;
  // Set by the worker under the mutex: the library and its transfer set, or why there are none.
  const CurlLibrary* lib_ = nullptr;
  std::string libraryError_;
  bool libraryWarned_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Job*> queued_;
  bool stopping_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace pk
