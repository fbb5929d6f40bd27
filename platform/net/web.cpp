/*
 * Sends an address to the scripted answers, the installed client or the disk, depending on its
 * scheme and on what is installed. The caller gets a non-null request in every case: refusals,
 * scripted answers and file reads are done on return, while a client may finish later. A file is
 * read inside the call, so the caller waits for it.
 */
#include "platform/net/web.h"

#include "platform/files/file_io.h"
#include "platform/net/scripted_web_answers.h"
#include "platform/net/url_rules.h"

namespace pk {

WebLimits Web::defaultLimits(WebKind kind) {
  WebLimits l;
  if (kind == WebKind::Icon) {
    // This is 8 MiB; fields not set here keep the defaults of WebLimits, such as three redirects.
    l.maxBytes = std::size_t(8) << 20;
    l.totalTimeoutMs = 60000;
  } else {
    l.maxBytes = std::size_t(1) << 20;
    l.totalTimeoutMs = 20000;
  }
  return l;
}

WebRequestPtr Web::get(const std::string& url, WebKind kind, bool ownAddress) {
  auto request = std::make_shared<WebRequest>(url, kind);
  const auto parsed = UrlRules::parse(url);
  if (!parsed) {
    request->fail("malformed address");
    return request;
  }
  const WebLimits& lim = limits(kind);
  if (UrlRules::isWeb(*parsed)) {
    if (state().scripted && state().scripted->answer(url, *request, lim)) return request;
    if (!state().client) {
      request->fail("no network in this run");
      return request;
    }
    state().client->start(request, lim);
    return request;
  }
  if (parsed->scheme == "file" && ownAddress) {
    const auto file = UrlRules::fileInside(*parsed, state().fileRoot);
    if (!file) {
      request->fail("refused a file address outside the game's data: " + url);
      return request;
    }
    if (state().scripted && state().scripted->answer(url, *request, lim)) return request;
    std::string bytes, error;
    if (!FileIO::readAll(file->string(), bytes, error, lim.maxBytes))
      request->fail(error);
    else
      request->complete(std::move(bytes), 200);
    return request;
  }
  request->fail("refused an address of scheme \"" + parsed->scheme + "\" (http and https only)");
  return request;
}

}  // namespace pk
