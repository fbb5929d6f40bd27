/*
 * Keeps one process-wide set of configuration values and answers typed lookups from it. A start
 * loads the cached document before it begins a fetch, so lookups have values to work with while
 * tick polls for the answer. Cached, shipped and fetched texts all pass through accept, which
 * swaps the whole document at once. Console values live in a separate object that hides the
 * document entirely; the two are never merged.
 */
#include "platform/adsdk/remote_config.h"

#include <cstdint>

#include "platform/core/log.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_io.h"
#include "platform/net/web.h"

namespace pk {

RemoteConfig::State& RemoteConfig::state() {
  static State s;
  return s;
}

const nlohmann::json& RemoteConfig::current() {
  const State& s = state();
  return s.scripted ? s.scriptedValues : s.values;
}

int RemoteConfig::getInt(std::string_view key, int fallback) {
  const nlohmann::json& v = current();
  auto it = v.find(key);
  // A missing key, a string such as "3" or a float such as 3.0 gives the fallback without a log
  // line.
  if (it == v.end() || !it->is_number_integer()) return fallback;
  // Above the signed range the document's number is kept unsigned: read signed, 2^64-1 is -1.
  const bool inRange =
      it->is_number_unsigned()
          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
          : it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX;
  if (!inRange) {
    Log::error("remote config: \"" + std::string(key) + "\" is out of range (" + it->dump() +
               "); using " + std::to_string(fallback));
    return fallback;
  }
  return static_cast<int>(it->get<std::int64_t>());
}

bool RemoteConfig::getBool(std::string_view key, bool fallback) {
  const nlohmann::json& v = current();
  auto it = v.find(key);
  if (it == v.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

bool RemoteConfig::accept(std::string_view text, bool cache) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error("remote config: the document is not a JSON object; the values in force are kept");
    return false;
  }
  // The values change before the cache is written, so a failed write still leaves the new ones in
  // force for this run.
  state().values = std::move(doc);
  if (cache) {
    std::string err;
    if (!FileIO::replaceAtomically(DataDirectory::join(kCacheFile), text, err))
      Log::error("remote config: cannot cache the document: " + err);
  }
  return true;
}

void RemoteConfig::start(const std::string& url) {
  State& s = state();
  s.values = nlohmann::json::object();
  // Drops a fetch left from an earlier start, so tick cannot take its answer in.
  s.fetch.reset();
  std::string cached, err;
  const std::string path = DataDirectory::join(kCacheFile);
  if (FileIO::exists(path) && FileIO::readAll(path, cached, err, 1u << 20))
    accept(cached, /*cache=*/false);
  if (!url.empty()) s.fetch = Web::get(url, WebKind::Descriptor, /*ownAddress=*/true);
}

void RemoteConfig::startFromFile(const std::filesystem::path& path) {
  start("");
  std::string text, err;
  if (!FileIO::readAll(path.string(), text, err, 1u << 20)) {
    Log::warning("remote config: " + err + "; using the cached values");
    return;
  }
  accept(text, /*cache=*/false);
}

void RemoteConfig::tick() {
  State& s = state();
  if (!s.fetch || !s.fetch->isDone()) return;
  // Moving the request out empties the slot, so a result is handled once and fetching() turns
  // false even after a failure.
  WebRequestPtr done = std::move(s.fetch);
  if (!done->succeeded()) {
    Log::warning("remote config: fetch failed (" + done->error() + "); using the cached values");
    return;
  }
  accept(done->text(), /*cache=*/true);
}

void RemoteConfig::setValue(const std::string& key, const std::string& text) {
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  state().scripted = true;
  // Text that does not parse is kept as a string: 5 becomes an integer, hello the string "hello".
  state().scriptedValues[key] = v.is_discarded() ? nlohmann::json(text) : std::move(v);
}

void RemoteConfig::clear() {
  // Stays scripted with an empty object, so lookups give their fallbacks instead of returning to
  // the document.
  state().scripted = true;
  state().scriptedValues = nlohmann::json::object();
}

}  // namespace pk
