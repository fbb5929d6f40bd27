#pragma once
// One web GET as the game sees it: started by Web::get, completed by a client (possibly on a
// worker thread), read on the main thread once isDone() is true. A routine waits for it with
// `co_await waitFor(request)`.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/routine.h"

namespace pk {

// What is being fetched decides the byte cap and the time allowed.
enum class WebKind { Descriptor, Icon };

struct WebLimits {
  std::size_t maxBytes = 1u << 20;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long lowSpeedBytesPerSecond = 512;  // slower than this ...
  long lowSpeedSeconds = 10;          // ... for this long is cut off
  int maxRedirects = 3;
};

class WebRequest {
 public:
  explicit WebRequest(std::string url, WebKind kind = WebKind::Descriptor)
      : url_(std::move(url)), kind_(kind) {}

  const std::string& url() const { return url_; }
  WebKind kind() const { return kind_; }
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Read these only once isDone(): empty error means success.
  const std::string& error() const { return error_; }
  bool succeeded() const { return isDone() && error_.empty(); }
  const std::string& text() const { return body_; }  // the bytes received, as received
  long status() const { return status_; }

  // Written once by whoever serves the request.
  void complete(std::string body, long status) {
    body_ = std::move(body);
    status_ = status;
    done_.store(true, std::memory_order_release);
  }
  void fail(std::string error, long status = 0) {
    error_ = error.empty() ? std::string("request failed") : std::move(error);
    status_ = status;
    done_.store(true, std::memory_order_release);
  }

 private:
  std::string url_;
  WebKind kind_;
  std::string body_, error_;
  long status_ = 0;
  std::atomic<bool> done_{false};
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// Suspends a routine until the request completes (checked once a frame on the main thread).
inline WaitUntil waitFor(WebRequestPtr request) {
  return until([r = std::move(request)] { return !r || r->isDone(); });
}

}  // namespace pk
