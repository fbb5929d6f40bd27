/*
 * Serves web requests through the browser's own fetch. start() checks the address, files the
 * request in a map under a ticket and passes that ticket to the JavaScript function, which gathers
 * the body and calls pk_fetch_done with either the bytes or an error text. pk_fetch_done takes the
 * request out of the map and finishes it, so a ticket is answered at most once.
 */
#include "platform/net/fetch_web_client.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/net/url_rules.h"

namespace pk {
namespace {

// Requests in flight by ticket: the browser calls back with the ticket, never with a pointer
// into the game's heap, so a late answer to a request the game forgot finds nothing and is
// dropped.
std::unordered_map<std::uint32_t, WebRequestPtr>& inFlight() {
  static std::unordered_map<std::uint32_t, WebRequestPtr> requests;
  return requests;
}
std::uint32_t g_nextTicket = 1;

// clang-format off
EM_JS(void, pk_fetch_start, (std::uint32_t ticket, const char* url, double maxBytes,
                             double timeoutMs), {
  const address = UTF8ToString(url);
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  const finish = (status, bytes, error) => {
    clearTimeout(timer);
    const size = bytes ? bytes.length : 0;
    const ptr = size ? _malloc(size) : 0;
    if (size) HEAPU8.set(bytes, ptr);
    const err = error ? stringToNewUTF8(error) : 0;
    Module._pk_fetch_done(ticket, status, ptr, size, err);
    if (ptr) _free(ptr);
    if (err) _free(err);
  };
  fetch(address, {redirect: 'error', credentials: 'omit', cache: 'no-store',
                  signal: controller.signal})
    .then(async (response) => {
      if (!response.ok) { finish(response.status, null, 'HTTP ' + response.status); return; }
      const reader = response.body.getReader();
      const parts = [];
      let total = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        total += value.length;
        // Tested before the chunk is kept: with a cap of 1000 bytes, 900 held plus a chunk of 150
        // makes 1050 and ends the request, while exactly 1000 passes.
        if (total > maxBytes) {
          controller.abort();
          finish(response.status, null, 'more than ' + maxBytes + ' bytes');
          return;
        }
        parts.push(value);
      }
      const all = new Uint8Array(total);
      let at = 0;
      for (const p of parts) { all.set(p, at); at += p.length; }
      finish(response.status, all, null);
    })
    .catch((e) => finish(0, null, controller.signal.aborted ? 'timed out after ' + timeoutMs +
                                                             ' ms' : String(e)));
});
// clang-format on

}  // namespace

void FetchWebClient::start(WebRequestPtr request, const WebLimits& limits) {
  const auto parsed = UrlRules::parse(request->url());
  if (!parsed || !UrlRules::isWeb(*parsed)) {
    request->fail("refused: only http and https addresses are fetched");
    return;
  }
  if (loopbackOnly_ && !UrlRules::isLoopback(*parsed)) {
    request->fail("refused " + parsed->host + ": this run talks to loopback addresses only");
    return;
  }
  const std::uint32_t ticket = g_nextTicket++;
  // Filed before the fetch starts so that the callback can find it; the map's shared pointer keeps
  // the request alive meanwhile.
  inFlight().emplace(ticket, request);
  // The address is copied into a JavaScript string during this call, so the pointer need not
  // outlive it.
  pk_fetch_start(ticket, request->url().c_str(), static_cast<double>(limits.maxBytes),
                 static_cast<double>(limits.totalTimeoutMs));
}

}  // namespace pk

// Called by the page's fetch when a request ends, on the main thread.
extern "C" EMSCRIPTEN_KEEPALIVE void pk_fetch_done(std::uint32_t ticket, int status,
                                                   const char* bytes, int size, const char* error) {
  auto& requests = pk::inFlight();
  auto it = requests.find(ticket);
  if (it == requests.end()) return;
  // The entry goes before the request is finished, and this local pointer keeps the request alive
  // until the end.
  pk::WebRequestPtr request = std::move(it->second);
  requests.erase(it);
  if (error) {
    pk::Log::warning("web: " + request->url() + ": " + error);
    request->fail(error, status);
  } else {
    // The bytes must be copied here, as the JavaScript side frees its buffer once this returns. An
    // empty body comes as a null pointer with size 0 and completes as an empty string.
    request->complete(std::string(bytes ? bytes : "", static_cast<std::size_t>(size)), status);
  }
}
