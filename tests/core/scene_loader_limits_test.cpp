// Asset files are data anyone can edit or replace: nesting that would overflow the stack, and
// paths that are not regular files, fail as bad data with the loader's one-line error. The
// hostile files are generated here into a scratch asset folder rather than kept in the tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

// Each test writes its own hostile or borderline files into a scratch asset folder, points a
// SceneLoader or an Engine at that folder, and compares the result with the expected error text.
// The write helpers produce the scenes and templates, and loadError is the usual way to run a load
// that must fail. SetUp has to run before any helper, because dir is empty until then. Log echo is
// a process-wide switch, so it is turned off for the test and back on in TearDown.
class SceneLoaderLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The process id keeps test runs going on at the same time apart, and the test name does the
    // same for tests within one process.
    dir = fs::temp_directory_path() /
          ("pk_loader_limits_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same id may have left; remove_all does not treat a
    // missing path as an error.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
  }
  void TearDown() override {
    fs::remove_all(dir);
    Log::setEcho(true);
  }
  void write(const std::string& relative, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // loader called next sees the whole text. It does not create folders: the parent must already
    // exist.
    std::ofstream(dir / relative, std::ios::binary) << text;
  }
  // A scene whose one root object places template `name`.
  void writeSceneOf(const std::string& scene, const std::string& templateName) {
    // The instance sits one level below the root, which is why the errors checked below name the
    // object as "Holder/Slot".
    write("scenes/" + scene + ".json",
          R"({"objects": [{"name": "Holder", "children": [{"name": "Slot", "instance": ")" +
              templateName + R"("}]}]})");
  }
  // Templates C0 .. C(count-1), each one an instance of the next; the last is a plain object.
  void writeChain(int count) {
    // With count 3, C0 places C1, C1 places C2, and C2 is the plain end. With count 1 the loop
    // writes nothing and C0 itself is the end.
    for (int i = 0; i + 1 < count; ++i)
      write("templates/C" + std::to_string(i) + ".json",
            R"({"instance": "C)" + std::to_string(i + 1) + R"("})");
    write("templates/C" + std::to_string(count - 1) + ".json", R"({"name": "End"})");
  }
  // A template that is one object `levels` deep below its root.
  void writeTallTemplate(const std::string& name, int levels) {
    std::string text = R"({"name": "Top")";
    // Each turn opens a child inside the one before and leaves it open; the next loop closes them
    // all, and the last brace closes Top. Two levels give Top, L, L.
    for (int i = 0; i < levels; ++i) text += R"(, "children": [{"name": "L")";
    for (int i = 0; i < levels; ++i) text += "}]";
    write("templates/" + name + ".json", text + "}");
  }
  std::string loadError(const std::string& scene) {
    // A new loader for each call, so the outcome cannot depend on what another load left behind.
    SceneLoader loader(registry, dir);
    std::string error;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a string.
    EXPECT_EQ(loader.scenePrototype(scene, error), nullptr) << scene << " should not load";
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    return error;
  }
  Registry registry;
  fs::path dir;
};

TEST_F(SceneLoaderLimitsTest, DeeplyNestedTemplateFileIsBadData) {
  // 200,000 nested brackets inside an otherwise fine template.
  write("templates/Deep.json",
        R"({"name": "Deep", "tag": )" + std::string(200000, '[') + std::string(200000, ']') + "}");
  writeSceneOf("UsesDeep", "Deep");
  const std::string error = loadError("UsesDeep");
  // rfind with position 0 tests for a prefix. The message reads from the outside in: scene file,
  // object path, instance name, template file, then the reason.
  EXPECT_EQ(error.rfind("scenes/UsesDeep.json: object \"Holder/Slot\": instance \"Deep\": "
                        "templates/Deep.json: arrays and objects nest deeper than " +
                            std::to_string(kMaxJsonDepth) + " levels",
                        0),
            0u)
      << error;

  // The same text as a scene, read from disk or given as text.
  write("scenes/Deep.json", R"({"objects": [{"name": "D", "tag": )" + std::string(200000, '[') +
                                std::string(200000, ']') + "}]}");
  // With no template in between, the message is compared whole: just the file and the reason.
  EXPECT_EQ(loadError("Deep"), "scenes/Deep.json: arrays and objects nest deeper than " +
                                   std::to_string(kMaxJsonDepth) + " levels");
}

TEST_F(SceneLoaderLimitsTest, TemplateChainsStopAtTheNestingLimit) {
  const int limit = static_cast<int>(SceneLoader::kMaxTemplateNesting);
  struct Case {
    int files;
    bool loads;
  };
  // A chain of exactly limit files is the longest that loads, one more is the shortest that fails,
  // and 5000 is far beyond it.
  for (const Case c : {Case{limit, true}, Case{limit + 1, false}, Case{5000, false}}) {
    SCOPED_TRACE(c.files);
    // Empties the folder so that each case sees only the chain it wrote.
    fs::remove_all(dir / "templates");
    fs::create_directories(dir / "templates");
    writeChain(c.files);
    writeSceneOf("Chain", "C0");
    SceneLoader loader(registry, dir);
    std::string error;
    const Scene* scene = loader.scenePrototype("Chain", error);
    if (c.loads) {
      // Fatal, because the next lines dereference the scene.
      ASSERT_NE(scene, nullptr) << error;
      ASSERT_EQ(scene->roots()[0]->children().size(), 1u);
      // The placed object keeps the name given where it is placed, not the "End" of the template
      // that finishes the chain.
      EXPECT_EQ(scene->roots()[0]->children()[0]->name(), "Slot");
    } else {
      EXPECT_EQ(scene, nullptr);
      EXPECT_EQ(error.rfind("scenes/Chain.json: object \"Holder/Slot\": instance \"C0\": ", 0), 0u)
          << error;
      // C0 to C(limit-1) are the allowed files, so C(limit) is the first one too many. The
      // 5000-file chain must be stopped at that same file.
      EXPECT_NE(error.find("templates/C" + std::to_string(limit) +
                           ".json: templates placed inside templates nest deeper than " +
                           std::to_string(limit) + " files"),
                std::string::npos)
          << error;
      EXPECT_EQ(error.find('\n'), std::string::npos);
    }
  }
}

TEST_F(SceneLoaderLimitsTest, TemplateLevelsCountTowardsTheObjectDepthLimit) {
  // A template 40 levels tall placed 2 levels down fits; under 30 more levels it does not.
  writeTallTemplate("Tall", 40);
  // Holder and Slot are two levels, and the 40 below Slot make 42, within the limit of 64.
  writeSceneOf("Shallow", "Tall");
  std::string deep = R"({"objects": [{"name": "A")";
  for (int i = 0; i < 30; ++i) deep += R"(, "children": [{"name": "B")";
  // A is level 1, the thirty Bs reach level 31 and Slot is level 32. The template's 40 levels
  // below it would reach 72, past 64, although neither file is that deep by itself.
  deep += R"(, "children": [{"name": "Slot", "instance": "Tall"}])";
  for (int i = 0; i < 30; ++i) deep += "}]";
  write("scenes/Buried.json", deep + "}]}");

  SceneLoader loader(registry, dir);
  std::string error;
  EXPECT_NE(loader.scenePrototype("Shallow", error), nullptr) << error;
  const std::string buried = loadError("Buried");
  // Only the start and the end of the object path are checked, which avoids spelling out the
  // thirty Bs between them.
  EXPECT_EQ(buried.rfind("scenes/Buried.json: object \"A/B/", 0), 0u) << buried;
  EXPECT_NE(buried.find("/Slot\": instance \"Tall\": objects nest deeper than " +
                        std::to_string(64) + " levels with the template's own"),
            std::string::npos)
      << buried;
}

TEST_F(SceneLoaderLimitsTest, OnlyRegularFilesAreRead) {
  // Each would block (a pipe with no writer) or throw on read before; now each is bad data.
  fs::create_directory(dir / "scenes/Folder.json");
  ASSERT_EQ(::mkfifo((dir / "scenes/Pipe.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "templates/PipeT.json").c_str(), 0600), 0);
  // Reaches a pipe through a template, so the file check is tested on that path as well as on
  // scene files.
  writeSceneOf("UsesPipe", "PipeT");
  struct Case {
    const char* scene;
    std::string error;
  };
  // "Missing" is never created: an absent file has its own message, distinct from a path of the
  // wrong kind.
  for (const Case& c : {
           Case{"Folder", "scenes/Folder.json: is a directory, not a file"},
           Case{"Pipe", "scenes/Pipe.json: is a pipe, not a file"},
           Case{"UsesPipe",
                "scenes/UsesPipe.json: object \"Holder/Slot\": instance \"PipeT\": "
                "templates/PipeT.json: is a pipe, not a file"},
           Case{"Missing", "scenes/Missing.json: no such scene"},
       })
    EXPECT_EQ(loadError(c.scene), c.error);
}

TEST_F(SceneLoaderLimitsTest, BuildListMustBeARegularFileWithinTheDepthLimit) {
  struct Case {
    const char* name;
    // Creates the bad entry at the given path, which must be free: mkfifo fails if something is
    // already there.
    std::function<void(const fs::path&)> make;
    const char* logged;
  };
  const Case cases[] = {
      {"directory", [](const fs::path& p) { fs::create_directory(p); },
       "is a directory, not a file"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "is a pipe, not a file"},
      {"deep",
       [](const fs::path& p) {
         // The brackets balance, so depth is what sets this text apart from ordinary JSON.
         std::ofstream(p) << R"({"scenes": )" << std::string(200000, '[')
                          << std::string(200000, ']') << "}";
       },
       "expected {\"scenes\": [names...]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path list = dir / "scenes/build.json";
    // Removes a folder, pipe or file alike. If the pipe of the previous case stayed, opening it
    // for writing in the next one would block waiting for a reader.
    fs::remove_all(list);
    c.make(list);
    Engine engine(registry, dir);
    // Taken after the engine is built, so lines logged by its construction are not counted as
    // coming from readBuildList.
    const std::size_t from = Log::cursor();
    EXPECT_FALSE(engine.scenes().readBuildList());
    const auto lines = Log::since(from);
    // One failure logs exactly one line; being fatal, this also guards the indexing below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
    EXPECT_TRUE(engine.scenes().buildList().empty());
  }
}

}  // namespace
}  // namespace pk
