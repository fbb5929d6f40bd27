/*
 * Writes a small JSON asset folder and boots an engine on it, so each benchmark starts from the
 * same scene. Making a World calls assetsDir() first, as its engine member is built before the
 * constructor body, which then registers the component types and loads "Main". A failed write
 * throws, while a failed load leaves ok false for the caller to test.
 */
#include "bench/bench_world.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"

namespace bench {
namespace fs = std::filesystem;

void registerTypes(pk::Registry& r) {
  r.add<Ticker>("BenchTicker");
  r.add<EmptyUpdate>("BenchEmptyUpdate");
  r.add<Inert>("BenchInert");
  r.add<Waiter>("BenchWaiter");
}

namespace {

void writeJson(const fs::path& file, const nlohmann::json& doc) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file);
  out << doc.dump(1);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Same shape as the peer's template: an updating root, a "mesh" holder, a pivot with a tip,
// and a data object.
nlohmann::json objTemplate() {
  using nlohmann::json;
  return json{
      {"name", "Obj"},
      {"components", json::array({{{"type", "BenchTicker"}, {"countdown", 2.0}}})},
      {"children",
       json::array({{{"name", "Mesh"},
                     {"components", json::array({{{"type", "BenchInert"}, {"value", 1}}})}},
                    {{"name", "Pivot"},
                     {"children", json::array({{{"name", "Tip"}, {"position", {0, 1, 0}}}})}},
                    {{"name", "Data"}}})}};
}

// The root plus 200 copies of the 5-object template make 1,001 objects; BM_LoadBigScene checks
// that total, so change them together.
nlohmann::json bigScene() {
  using nlohmann::json;
  json children = json::array();
  for (int i = 0; i < 200; ++i) {
    // A grid 20 wide with spacing 2: i = 47 is column 7, row 2, so x = 14 and z = 4.
    children.push_back({{"instance", "Obj"},
                        {"name", "Obj" + std::to_string(i)},
                        {"position", {(i % 20) * 2, 0, (i / 20) * 2}}});
  }
  return json{{"objects", json::array({{{"name", "Big"},
                                        {"components", json::array({{{"type", "BenchInert"}}})},
                                        {"children", children}}})}};
}

fs::path writeAssets() {
  fs::path dir = PK_BENCH_ASSETS;
  writeJson(dir / "templates" / "Obj.json", objTemplate());
  writeJson(dir / "scenes" / "Big.json", bigScene());
  writeJson(dir / "scenes" / "Main.json",
            {{"objects", nlohmann::json::array({{{"name", "Main"}}})}});
  return dir;
}

}  // namespace

const fs::path& assetsDir() {
  // The static's initializer runs once, so later worlds reuse the files without rewriting them.
  static const fs::path dir = writeAssets();
  return dir;
}

World::World() {
  registerTypes(registry);
  pk::Log::setEcho(false);
  ok = engine.scenes().loadNow("Main");
  if (ok) root = engine.scenes().activeScene()->findRoot("Main");
  ok = ok && root != nullptr;
}

}  // namespace bench
