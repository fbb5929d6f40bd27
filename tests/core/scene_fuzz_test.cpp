// Scene files are data anyone can edit: mangled, truncated, oversized or absurdly deep ones must
// fail with a message naming the file, never crash. A seeded mutation loop over real scenes
// (run under the sanitizers in CI), and the hostile shapes worth naming.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "tests/fixtures/fixture_components.h"

namespace pk {
namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SceneFuzzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes(registry);
    Log::setEcho(false);
  }
  void TearDown() override { Log::setEcho(true); }
  // Parses; a failure must come back as an error naming the file.
  void expectHandled(const std::string& text) {
    std::string error;
    auto scene = loader.parseScene("fuzz.json", text, error);
    if (!scene) {
      ASSERT_EQ(error.rfind("fuzz.json", 0), 0u) << error;
    }
  }
  Registry registry;
  SceneLoader loader{registry, FIXTURE_ASSETS};
};

TEST_F(SceneFuzzTest, MutatedScenesFailCleanly) {
  const std::string seeds[] = {
      readText(std::string(FIXTURE_ASSETS) + "/scenes/Lifecycle.json"),
      readText(std::string(FIXTURE_ASSETS) + "/scenes/UiInput.json"),
      readText(std::string(FIXTURE_ASSETS) + "/scenes/Keep.json"),
  };
  const char* tokens[] = {"{",
                          "}",
                          "[",
                          "]",
                          "\"",
                          ",",
                          ":",
                          "null",
                          "true",
                          "-1",
                          "1e309",
                          "\"@Linked\"",
                          "\"Canvas/Open\"",
                          "\"instance\"",
                          "\"children\"",
                          "\"type\"",
                          "\"\\u0000\"",
                          "\"rect\"",
                          "\"onClick\"",
                          "2147483648"};
  std::mt19937 rng(20261222);
  for (int round = 0; round < 2500; ++round) {
    std::string text = seeds[round % 3];
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          text[at] = static_cast<char>(rng() % 256);
          break;  // flip a byte
        case 1:
          text.erase(at, 1 + rng() % 16);
          break;  // drop a run
        case 2:
          text.insert(at, tokens[rng() % std::size(tokens)]);
          break;  // add a token
        case 3:
          text.resize(at);
          break;  // truncate
      }
    }
    expectHandled(text);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

TEST_F(SceneFuzzTest, HostileShapesAreRefusedWithAReason) {
  std::string error;
  // 100,000 nested arrays: parsed without recursion, refused as a scene.
  EXPECT_FALSE(loader.parseScene("fuzz.json", std::string(100000, '['), error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
  std::string deepArray =
      "{\"objects\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(loader.parseScene("fuzz.json", deepArray, error));
  // Objects nested 10,000 deep: refused before any tree is built.
  std::string deep = "{\"objects\": [";
  for (int i = 0; i < 10000; ++i) deep += "{\"name\": \"n\", \"children\": [";
  for (int i = 0; i < 10000; ++i) deep += "]}";
  deep += "]}";
  EXPECT_FALSE(loader.parseScene("fuzz.json", deep, error));
  EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
  // Oversized text.
  EXPECT_FALSE(
      loader.parseScene("fuzz.json", std::string(SceneLoader::kMaxFileBytes + 1, ' '), error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  // Wrong shapes at the top and in a component.
  for (const char* text :
       {"[]", "{\"objects\": {}}", "{\"objects\": [1]}",
        "{\"objects\": [{\"components\": [{\"type\": 5}]}]}",
        "{\"objects\": [{\"components\": [{\"type\": \"Text\", \"fontSize\": 1e40}]}]}"}) {
    EXPECT_FALSE(loader.parseScene("fuzz.json", text, error)) << text;
    EXPECT_EQ(error.rfind("fuzz.json", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace pk
