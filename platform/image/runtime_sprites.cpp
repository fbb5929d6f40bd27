/*
 * Keeps one process-wide table of sprites, indexed both by serial and by key. A name returned by
 * add ends in the serial, serialOf turns it back into a number, and bySerial fetches the sprite
 * with that number.
 */
#include "platform/image/runtime_sprites.h"

#include <charconv>
#include <map>
#include <unordered_map>

namespace pk {
namespace {

struct Table {
  std::unordered_map<std::uint32_t, std::shared_ptr<const Sprite>> bySerial;
  std::map<std::string, std::uint32_t, std::less<>> byKey;
  std::uint32_t nextSerial = 1;
  std::uint64_t generation = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

// In a fresh table "a.png" becomes "a.png#1". Adding it again drops serial 1, raises the
// generation and returns "a.png#2", so the old name now resolves to 0.
std::string RuntimeSprites::add(std::string_view key, std::shared_ptr<const Sprite> sprite) {
  Table& t = table();
  const std::uint32_t serial = t.nextSerial++;
  // Serial 0 means "not registered", so the counter skips it when it wraps.
  if (t.nextSerial == 0) t.nextSerial = 1;
  auto it = t.byKey.find(key);
  if (it != t.byKey.end()) {
    t.bySerial.erase(it->second);
    ++t.generation;
    it->second = serial;
  } else {
    t.byKey.emplace(std::string(key), serial);
  }
  t.bySerial[serial] = std::move(sprite);
  return std::string(key) + "#" + std::to_string(serial);
}

std::uint32_t RuntimeSprites::serialOf(std::string_view name) {
  // The last '#' counts, so a key may contain one itself.
  const auto hash = name.rfind('#');
  if (hash == std::string_view::npos) return 0;
  std::uint32_t serial = 0;
  const char* first = name.data() + hash + 1;
  const char* last = name.data() + name.size();
  auto res = std::from_chars(first, last, serial);
  // The digits must reach the end of the name: "a#7x" gives 0.
  if (res.ec != std::errc() || res.ptr != last) return 0;
  return table().bySerial.count(serial) ? serial : 0;
}

const Sprite* RuntimeSprites::bySerial(std::uint32_t serial) {
  auto it = table().bySerial.find(serial);
  return it == table().bySerial.end() ? nullptr : it->second.get();
}

std::uint64_t RuntimeSprites::generation() { return table().generation; }
std::size_t RuntimeSprites::count() { return table().bySerial.size(); }

// nextSerial carries on, so names from before the clear do not match sprites added soon after.
void RuntimeSprites::clear() {
  Table& t = table();
  t.bySerial.clear();
  t.byKey.clear();
  ++t.generation;
}

}  // namespace pk
