/*
 * Opens libcurl by name at run time and fills a table of function pointers from it.
 * CurlLibrary::open keeps the outcome for each name in a process-wide map, and load does the
 * actual work the first time a name is asked for.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

namespace pk {
namespace {

// Holds either a usable api or a non-empty error.
struct Opened {
  std::unique_ptr<CurlLibrary> api;  // null when the library could not be used
  std::string error;
};

Opened load(const std::string& name) {
  Opened o;
  // RTLD_NOW makes unresolved functions fail here rather than at a later call, and RTLD_LOCAL
  // keeps the library's symbols from serving other libraries' lookups.
  void* lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    o.error = "cannot load the web library " + name + ": " + (why ? why : "not found");
    return o;
  }
  auto api = std::make_unique<CurlLibrary>();
  // Casts the symbol to the type of the field it fills. The first missing symbol is the one
  // reported.
  auto sym = [&](auto& fn, const char* symbol) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, symbol));
    if (!fn && o.error.empty())
      o.error = "the web library " + name + " lacks " + symbol + " (too old?)";
  };
  sym(api->globalInit, "curl_global_init");
  sym(api->multiInit, "curl_multi_init");
  sym(api->multiCleanup, "curl_multi_cleanup");
  sym(api->multiWakeup, "curl_multi_wakeup");
  sym(api->multiAddHandle, "curl_multi_add_handle");
  sym(api->multiRemoveHandle, "curl_multi_remove_handle");
  sym(api->multiPerform, "curl_multi_perform");
  sym(api->multiInfoRead, "curl_multi_info_read");
  sym(api->multiPoll, "curl_multi_poll");
  sym(api->easyInit, "curl_easy_init");
  sym(api->easySetopt, "curl_easy_setopt");
  sym(api->easyGetinfo, "curl_easy_getinfo");
  sym(api->easyCleanup, "curl_easy_cleanup");
  sym(api->easyStrerror, "curl_easy_strerror");
  sym(api->urlNew, "curl_url");
  sym(api->urlCleanup, "curl_url_cleanup");
  sym(api->urlSet, "curl_url_set");
  sym(api->urlGet, "curl_url_get");
  sym(api->free, "curl_free");
  // The error test comes first, so globalInit is not called through a null pointer.
  if (o.error.empty() && api->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    o.error = "the web library " + name + " failed to initialise";
  if (!o.error.empty()) {
    // Kept loaded on success only; a half-usable library is let go.
    dlclose(lib);
    return o;
  }
  // The handle is not closed on this path, since the function pointers need the library to stay
  // mapped.
  o.api = std::move(api);
  return o;
}

}  // namespace

const CurlLibrary* CurlLibrary::open(const std::string& name, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, Opened> opened;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = opened.find(name);
  // The lock is held while loading, so a second thread waits and gets the same answer. A failure
  // is remembered too and is not retried.
  if (it == opened.end()) it = opened.emplace(name, load(name)).first;
  if (!it->second.api) error = it->second.error;
  return it->second.api.get();
}

}  // namespace pk
