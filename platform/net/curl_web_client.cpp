/*
 * Fetches web addresses on one worker thread and reports each outcome through its request. start
 * checks the address and queues a job; run opens the library, moves queued jobs into a curl multi
 * handle, drives the transfers and follows redirects itself. The mutex guards the queue, the stop
 * flag, the library error and the hand-over of the library pointers. A job belongs to the queue
 * first and to the worker afterwards, and whoever ends it settles its request and deletes it.
 */
#include "platform/net/curl_web_client.h"

#include <cctype>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/curl_library.h"
#include "platform/net/url_rules.h"
#include "platform/net/web.h"

namespace pk {

// curl holds pointers to this object and to errorText during a transfer, so it lives on the heap
// and must outlast its easy handle.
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

// Returning fewer bytes than were offered makes curl abort the transfer, and tooLarge tells finish
// why. With a cap of 10 and 8 bytes held, 2 more are accepted but 3 are not.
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

// The scheme and host as the web library itself reads them, so that the address it connects to
// is the one these rules looked at.
std::optional<ParsedUrl> parseAsFetched(const CurlLibrary& lib, const std::string& url) {
  CURLU* u = lib.urlNew();
  if (!u) return std::nullopt;
  std::optional<ParsedUrl> out;
  // The flag lets unknown schemes parse, so that refusal can name the scheme instead of calling
  // the address malformed.
  if (lib.urlSet(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    auto part = [&](CURLUPart which) {
      char* text = nullptr;
      std::string s;
      if (lib.urlGet(u, which, &text, 0) == CURLUE_OK && text) s = text;
      // The text belongs to the caller and must go back through curl's own free.
      if (text) lib.free(text);
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    out = ParsedUrl{part(CURLUPART_SCHEME), part(CURLUPART_HOST), {}};
  }
  lib.urlCleanup(u);
  return out;
}

// An address this client may fetch: a web address, and a loopback one in automation runs.
std::string refusal(const std::optional<ParsedUrl>& p, bool loopbackOnly) {
  // An empty result means the address is accepted.
  if (!p || p->scheme.empty()) return "malformed address";
  if (!UrlRules::isWeb(*p))
    return "refused an address of scheme \"" + p->scheme + "\" (http and https only)";
  if (loopbackOnly && !UrlRules::isLoopback(*p))
    return "refused " + p->host + ": this run talks to loopback addresses only";
  return {};
}

}  // namespace

CurlWebClient::CurlWebClient(bool loopbackOnly, std::string libraryName)
    : loopbackOnly_(loopbackOnly), libraryName_(std::move(libraryName)) {}

CurlWebClient::~CurlWebClient() {
  if (!worker_.joinable()) return;  // never asked for anything
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The worker may be waiting in multiPoll or on the condition variable, so the flag is set
    // first and both are woken.
    stopping_ = true;
    if (multi_) lib_->multiWakeup(static_cast<CURLM*>(multi_));
  }
  wake_.notify_one();
  worker_.join();
  // After the join no other thread touches the queue, so no lock is needed. The worker has also
  // detached its handles by then, as the cleanup of the multi handle requires.
  for (Job* j : queued_) {
    j->request->fail("the game is shutting down");
    delete j;
  }
  if (multi_) lib_->multiCleanup(static_cast<CURLM*>(multi_));
  logLibraryFailure();
}

void CurlWebClient::logLibraryFailure() {
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (libraryError_.empty() || libraryWarned_) return;
    // Marked under the lock so the warning is given once; the logging itself happens after the
    // lock is released.
    libraryWarned_ = true;
    error = libraryError_;
  }
  Log::warning(error + "; web requests fail (downloads are skipped)");
}

void CurlWebClient::start(WebRequestPtr request, const WebLimits& limits) {
  logLibraryFailure();  // the worker found it; the log is written on this thread
  // Refused at once by the game's own reading of the address; the worker checks again as the
  // library reads it.
  if (const std::string why = refusal(UrlRules::parse(request->url()), loopbackOnly_);
      !why.empty()) {
    request->fail(why);
    return;
  }
  auto* job = new Job;
  job->request = std::move(request);
  job->limits = limits;
  job->url = job->request->url();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // After a library failure the worker has ended and would not take the job. openLibrary sets
    // the error and empties the queue under this same lock, so a job is either failed there or
    // here.
    if (!libraryError_.empty()) {
      job->request->fail(libraryError_);
      delete job;
      return;
    }
    queued_.push_back(job);
    // Cuts short a poll in progress. Before the library is open multi_ is null, and the worker
    // finds the job when it first reads the queue.
    if (multi_) lib_->multiWakeup(static_cast<CURLM*>(multi_));
  }
  // The library is opened on the worker: loading it and its dependencies takes tens of
  // milliseconds, too long for a frame.
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  wake_.notify_one();
}

bool CurlWebClient::openLibrary() {
  std::string error;
  // Opened before taking the lock, so start is not held up while the library loads.
  const CurlLibrary* lib = CurlLibrary::open(libraryName_, error);
  CURLM* multi = lib ? lib->multiInit() : nullptr;
  if (lib && !multi) error = "the web library could not start a transfer set";
  std::lock_guard<std::mutex> lock(mutex_);
  if (!multi) {
    libraryError_ = error;
    for (Job* j : queued_) {
      j->request->fail(error);
      delete j;
    }
    queued_.clear();
    return false;
  }
  // Both are set under one lock, so code that sees multi_ non-null can use lib_.
  lib_ = lib;
  multi_ = multi;
  return true;
}

void CurlWebClient::run() {
  if (!openLibrary()) return;
  const CurlLibrary& curl = *lib_;
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<Job*> active;
  // A refused address fails its request here and the job goes.
  auto begin = [&](Job* job) {
    if (const std::string why = refusal(parseAsFetched(curl, job->url), loopbackOnly_);
        !why.empty()) {
      job->request->fail(job->redirects > 0 ? "redirect " + why : why);
      delete job;
      return;
    }
    // A redirected job passes through here again, and the previous hop's body must not be mixed
    // with the next.
    job->body.clear();
    job->tooLarge = false;
    job->errorText[0] = '\0';
    CURL* e = curl.easyInit();
    job->easy = e;
    curl.easySetopt(e, CURLOPT_URL, job->url.c_str());
    // Leads from a finished handle back to its job in the loop below.
    curl.easySetopt(e, CURLOPT_PRIVATE, job);
    curl.easySetopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl.easySetopt(e, CURLOPT_WRITEDATA, job);
    curl.easySetopt(e, CURLOPT_ERRORBUFFER, job->errorText);
    curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed below, each hop checked
    // Keeps curl from using signals, which do not suit a transfer outside the main thread.
    curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // Bypasses any proxy, including one set in the environment, so the connection goes to the host
    // that was checked.
    curl.easySetopt(e, CURLOPT_NOPROXY, "*");
    curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, job->limits.connectTimeoutMs);
    // Each hop gets a new handle, so the timeouts start afresh after a redirect.
    curl.easySetopt(e, CURLOPT_TIMEOUT_MS, job->limits.totalTimeoutMs);
    curl.easySetopt(e, CURLOPT_LOW_SPEED_LIMIT, job->limits.lowSpeedBytesPerSecond);
    curl.easySetopt(e, CURLOPT_LOW_SPEED_TIME, job->limits.lowSpeedSeconds);
    // Stops a transfer early when the announced length is over the cap; writeBody counts the rest.
    curl.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->limits.maxBytes));
    curl.easySetopt(e, CURLOPT_USERAGENT, Web::userAgent());
    curl.multiAddHandle(multi, e);
    active.push_back(job);
  };
  auto finish = [&](Job* job, CURLcode code) {
    CURL* e = job->easy;
    long status = 0;
    curl.easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
    std::string location;
    if (code == CURLE_OK && status >= 300 && status < 400) {
      char* next = nullptr;
      curl.easyGetinfo(e, CURLINFO_REDIRECT_URL, &next);
      // Copied because curl owns the string and frees it with the handle.
      if (next) location = next;
    }
    curl.multiRemoveHandle(multi, e);
    curl.easyCleanup(e);
    job->easy = nullptr;
    // Removed before a redirect calls begin, which adds the job again.
    std::erase(active, job);
    if (!location.empty()) {
      // With maxRedirects at 3, the fourth redirect fails.
      if (++job->redirects > job->limits.maxRedirects) {
        job->request->fail("too many redirects", status);
      } else {
        job->url = location;
        begin(job);
        // begin may already have deleted the job, so it must not be touched from here on.
        return;
      }
    } else if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      // Tested ahead of the general error, because a body stopped by writeBody also ends with an
      // error code.
      job->request->fail("response larger than " + std::to_string(job->limits.maxBytes) + " bytes",
                         status);
    } else if (code != CURLE_OK) {
      job->request->fail(job->errorText[0] ? job->errorText : curl.easyStrerror(code), status);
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
      // Jobs still queued stay there for the destructor to fail.
      if (stopping_) break;
      // Taking the whole queue at once lets begin run without the lock.
      incoming.swap(queued_);
    }
    for (Job* j : incoming) begin(j);
    incoming.clear();
    // Every new job may have been refused, so go back to waiting.
    if (active.empty()) continue;
    int running = 0;
    curl.multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl.multiInfoRead(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl.easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
      // The result is passed by value, since removing the handle in finish invalidates msg.
      if (job) finish(job, msg->data.result);
    }
    // Sleeps until a socket is ready, multiWakeup is called or 100 ms pass.
    if (!active.empty()) curl.multiPoll(multi, nullptr, 0, 100, nullptr);
  }
  // Unfinished transfers must leave the multi handle before the destructor cleans it up.
  for (Job* j : active) {
    curl.multiRemoveHandle(multi, j->easy);
    curl.easyCleanup(j->easy);
    j->request->fail("the game is shutting down");
    delete j;
  }
}

}  // namespace pk
