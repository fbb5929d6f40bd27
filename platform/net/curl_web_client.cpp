#include "platform/net/curl_web_client.h"

#include <curl/curl.h>

#include <vector>

#include "platform/net/url_rules.h"
#include "platform/net/web.h"

namespace pk {

struct CurlWebClient::Job {
  WebRequestPtr request;
  WebLimits limits;
  std::string url;  // the current hop
  int redirects = 0;
  std::string body;
  bool tooLarge = false;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

std::once_flag curlInit;

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlWebClient::Job*>(user);
  const size_t n = size * count;
  // The cap is counted here, so a body without a length (or lying about it) stops at the cap.
  if (job->body.size() + n > job->limits.maxBytes) {
    job->tooLarge = true;
    return 0;
  }
  job->body.append(data, n);
  return n;
}

// An address this client may fetch: a web address, and a loopback one in automation runs.
std::string refusal(const std::string& url, bool loopbackOnly) {
  const auto p = UrlRules::parse(url);
  if (!p) return "malformed address";
  if (!UrlRules::isWeb(*p))
    return "refused an address of scheme \"" + p->scheme + "\" (http and https only)";
  if (loopbackOnly && !UrlRules::isLoopback(*p))
    return "refused " + p->host + ": this run talks to loopback addresses only";
  return {};
}

}  // namespace

CurlWebClient::CurlWebClient(bool loopbackOnly) : loopbackOnly_(loopbackOnly) {}

void CurlWebClient::startWorker() {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { run(); });
}

CurlWebClient::~CurlWebClient() {
  if (!worker_.joinable()) return;  // never asked for anything
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  for (Job* j : queued_) {
    j->request->fail("the game is shutting down");
    delete j;
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWebClient::start(WebRequestPtr request, const WebLimits& limits) {
  const std::string why = refusal(request->url(), loopbackOnly_);
  if (!why.empty()) {
    request->fail(why);
    return;
  }
  if (!worker_.joinable()) startWorker();
  auto* job = new Job;
  job->request = std::move(request);
  job->limits = limits;
  job->url = job->request->url();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(job);
  }
  wake_.notify_one();
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWebClient::run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<Job*> active;
  auto begin = [&](Job* job) {
    job->body.clear();
    job->tooLarge = false;
    job->errorText[0] = '\0';
    CURL* e = curl_easy_init();
    job->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, job);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorText);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed below, each hop checked
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job->limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job->limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, job->limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, job->limits.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, Web::userAgent());
    curl_multi_add_handle(multi, e);
    active.push_back(job);
  };
  auto finish = [&](Job* job, CURLcode code) {
    CURL* e = job->easy;
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    std::string location;
    if (code == CURLE_OK && status >= 300 && status < 400) {
      char* next = nullptr;
      curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &next);
      if (next) location = next;
    }
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    job->easy = nullptr;
    std::erase(active, job);
    if (!location.empty()) {
      const std::string why = refusal(location, loopbackOnly_);
      if (!why.empty()) {
        job->request->fail("redirect " + why, status);
      } else if (++job->redirects > job->limits.maxRedirects) {
        job->request->fail("too many redirects", status);
      } else {
        job->url = location;
        begin(job);
        return;
      }
    } else if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      job->request->fail("response larger than " + std::to_string(job->limits.maxBytes) + " bytes",
                         status);
    } else if (code != CURLE_OK) {
      job->request->fail(job->errorText[0] ? job->errorText : curl_easy_strerror(code), status);
    } else if (status >= 400) {
      job->request->fail("HTTP error " + std::to_string(status), status);
    } else if (status >= 300) {
      job->request->fail("redirect without an address", status);
    } else {
      job->request->complete(std::move(job->body), status);
    }
    delete job;
  };

  std::vector<Job*> incoming;  // swapped with the queue: both keep their capacity
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Idle: wait for work instead of polling.
      if (active.empty()) wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
      if (stopping_) break;
      incoming.swap(queued_);
    }
    for (Job* j : incoming) begin(j);
    incoming.clear();
    if (active.empty()) continue;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
      if (job) finish(job, msg->data.result);
    }
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  for (Job* j : active) {
    curl_multi_remove_handle(multi, j->easy);
    curl_easy_cleanup(j->easy);
    j->request->fail("the game is shutting down");
    delete j;
  }
}

}  // namespace pk
