// Settings: shipped values, a player's file and --set overrides, each checked against the kind
// the game declares for the key.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

// One key of each kind. The order matters: errors about missing keys are expected in this order,
// so moving an entry changes which key the first error names.
constexpr SettingKey kKeys[] = {
    {"name", SettingKind::Text},     {"page", SettingKind::Address}, {"host", SettingKind::Host},
    {"count", SettingKind::Integer}, {"scale", SettingKind::Number}, {"on", SettingKind::Flag},
};

// The folder name holds the process id and the test's name, so tests run in parallel processes do
// not share files. The shipped file gives all six keys a value of the right kind, so any error
// logged in a test comes from what that test adds.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    dir_ = fs::temp_directory_path() /
           ("pk_settings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "shipped.json") << R"({"name": "shipped", "page": "https://a.example/p",
        "host": "a.example", "count": 3, "scale": 0.5, "on": false})";
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Log::setEcho(true);
  }
  fs::path dir_;
};

// A refused override does not fail the load: load() still returns true, the shipped value stays
// and one error is logged. Each case gets a new Settings, so no override carries over into the
// next.
TEST_F(SettingsTest, OverridesOfTheWrongKindKeepTheShippedValueWithOneErrorEach) {
  struct Case {
    std::string assignment;
    bool accepted;
  };
  // The text after the first "=" is read as JSON where it parses and as a plain string otherwise.
  // So "name=5" gives a number and is refused for a text key, and "count=\"3\"" gives a string and
  // is refused for an integer. The integer cases sit on both edges of 32 bits: -2147483648 is
  // accepted, -2147483649 and 2147483648 are not.
  const Case cases[] = {
      {"name=plain words", true},
      {"name=5", false},
      {"page=http://b.example/q?x=1", true},
      {"page=file:///etc/passwd", false},
      {"host=cdn.example.com:8443", true},
      {"host=a.example:", false},
      {"host=a.example:123456", false},
      {"host=a.example/path", false},
      {"host=user@a.example", false},
      {"host=-a.example", false},
      {"host=", false},
      {"count=-2147483648", true},
      {"count=2147483648", false},
      {"count=-2147483649", false},
      {"count=1.5", false},
      {"count=\"3\"", false},
      {"scale=1e3", true},
      {"scale=1e400", false},  // out of a double's range: infinite
      {"scale=true", false},
      {"on=true", true},
      {"on=1", false},
  };
  for (const Case& c : cases) {
    Settings settings(kKeys);
    std::string error;
    const auto mark = Log::cursor();
    ASSERT_TRUE(settings.load(dir_ / "shipped.json", dir_ / "absent.json", {c.assignment}, error))
        << error;
    const std::string key = c.assignment.substr(0, c.assignment.find('='));
    const auto lines = Log::since(mark);
    // Must hold the same values as the shipped.json written in SetUp, as refused cases are
    // compared with it.
    const nlohmann::json shipped = nlohmann::json::parse(R"({"name": "shipped",
        "page": "https://a.example/p", "host": "a.example", "count": 3, "scale": 0.5,
        "on": false})");
    const std::string text = c.assignment.substr(key.size() + 1);
    nlohmann::json given = nlohmann::json::parse(text, nullptr, false);
    if (given.is_discarded()) given = text;
    EXPECT_EQ(settings.json().at(key), c.accepted ? given : shipped.at(key)) << c.assignment;
    if (c.accepted) {
      // The message is built only when the check fails, and then there is at least one line, so
      // front() is not called on an empty list.
      EXPECT_TRUE(lines.empty()) << c.assignment << ": " << lines.front().text;
    } else {
      // ASSERT rather than EXPECT, because the checks below index the first line.
      ASSERT_EQ(lines.size(), 1u) << c.assignment;
      // rfind with position 0 can match only at the start, so this asks whether the line begins
      // with the prefix.
      EXPECT_EQ(lines[0].text.rfind("settings: \"" + key + "\" ", 0), 0u) << lines[0].text;
      EXPECT_NE(lines[0].text.find("using the default"), std::string::npos) << lines[0].text;
      EXPECT_NE(lines[0].text.find("(--set gave"), std::string::npos) << lines[0].text;
    }
  }
}

// Three layers, the later winning: count goes from 3 (shipped) to 9 (player) to 12 (command line).
// The player's file leaves out page and scale, which therefore keep their shipped values.
TEST_F(SettingsTest, ReadsEachKindAndLayersThePlayersFileUnderTheCommandLine) {
  std::ofstream(dir_ / "player.json") << R"({"name": "player", "count": 9, "on": true})";
  Settings settings(kKeys);
  std::string error;
  ASSERT_TRUE(settings.load(dir_ / "shipped.json", dir_ / "player.json", {"count=12"}, error));
  EXPECT_EQ(settings.getString("name"), "player");
  EXPECT_EQ(settings.getString("page"), "https://a.example/p");
  EXPECT_EQ(settings.getInt("count"), 12);
  EXPECT_EQ(settings.getFloat("scale"), 0.5f);
  EXPECT_TRUE(settings.getBool("on"));

  // Loading again starts from the files: nothing of an earlier load lingers.
  ASSERT_TRUE(settings.load(dir_ / "shipped.json", dir_ / "absent.json", {}, error));
  EXPECT_EQ(settings.getString("name"), "shipped");
  // Neither the 12 of the command line nor the 9 of the player's file is left.
  EXPECT_EQ(settings.getInt("count"), 3);
}

// Unlike a value of the wrong kind, an assignment with no "=" or with nothing before it makes
// load() return false, with the reason in error.
TEST_F(SettingsTest, AMalformedAssignmentFailsTheLoad) {
  for (const char* bad : {"novalue", "=5"}) {
    Settings settings(kKeys);
    std::string error;
    EXPECT_FALSE(settings.load(dir_ / "shipped.json", dir_ / "absent.json", {bad}, error));
    EXPECT_EQ(error, std::string("--set expects key=value, got \"") + bad + "\"");
  }
}

TEST_F(SettingsTest, AKeyMissingFromTheShippedFileReadsEmptyAfterOneError) {
  // Replaces the complete file from SetUp, leaving five of the six keys without a value.
  std::ofstream(dir_ / "shipped.json") << R"({"name": "shipped"})";
  Settings settings(kKeys);
  std::string error;
  const auto mark = Log::cursor();
  ASSERT_TRUE(settings.load(dir_ / "shipped.json", dir_ / "absent.json", {}, error));
  const auto lines = Log::since(mark);
  ASSERT_EQ(lines.size(), 5u);  // one per missing key, none for the key that is there
  // "page" comes first because it is the first missing key in kKeys.
  EXPECT_EQ(lines[0].text,
            "settings: \"page\" is missing from " + (dir_ / "shipped.json").string());
  EXPECT_EQ(settings.getString("page"), "");
  EXPECT_EQ(settings.getInt("count"), 0);
  EXPECT_FALSE(settings.getBool("on"));
  EXPECT_EQ(Log::since(mark).size(), 5u);  // reading a missing value logs nothing more
}

// A run's preset is a file of the presets' folder picked by its name: nothing else can be named
// through it (a path, a link out, an address, a name of another form), and what it holds is
// checked as any other setting.
TEST_F(SettingsTest, APresetIsAFileOfItsFolderPickedByNameAndCheckedAsAnyOther) {
  const fs::path presets = dir_ / "presets";
  fs::create_directories(presets);
  // Holds one good value, one of the wrong kind and one unknown key: the preset still counts as
  // applied, and only its good value takes effect.
  std::ofstream(presets / "online-2.json") << R"({"count": 7, "scale": "fast", "speed": 2})";
  // The file is really there, so the refusal of "Upper" is about the form of the name, not a
  // missing file.
  std::ofstream(presets / "Upper.json") << R"({"count": 8})";
  std::ofstream(presets / "list.json") << R"([1, 2])";
  std::ofstream(presets / "broken.json") << R"({"count": )";
  // A target that exists outside the folder: if "../outside" or "up/outside" got through, count
  // would read 99 instead of 3.
  std::ofstream(dir_ / "outside.json") << R"({"count": 99})";
  fs::create_directory_symlink(dir_, presets / "up");
  struct Case {
    std::string name;
    bool applied;
    const char* why;  // part of the reason when refused
  };
  // The reasons tell three stages apart: the form of the name, then whether the file exists, then
  // what it holds. The 32-letter name passes the first and fails the second, while 33 letters fail
  // the first, so the limit is 32. The name with a zero byte is given its length of 8, since the
  // string would otherwise end at "online" and test something else.
  const Case cases[] = {
      {"online-2", true, ""},
      {"../outside", false, "named by"},
      {"up/outside", false, "named by"},
      {"..", false, "named by"},
      {"/etc/passwd", false, "named by"},
      {"online-2.json", false, "named by"},
      {"Upper", false, "named by"},
      {"", false, "named by"},
      {"-online", false, "named by"},
      {"2online", false, "named by"},
      {"%2e%2e%2foutside", false, "named by"},
      {"http://a.example/x", false, "named by"},
      {std::string("online\0x", 8), false, "named by"},
      {std::string(33, 'a'), false, "named by"},
      {std::string(32, 'a'), false, "no settings preset"},
      {"absent", false, "no settings preset"},
      {"list", false, "not a settings object"},
      {"broken", false, "not a settings object"},
  };
  for (const Case& c : cases) {
    Settings settings(kKeys);
    std::string error, why;
    // A preset goes on top of values already loaded, so a refused one must leave count at the
    // shipped 3.
    ASSERT_TRUE(settings.load(dir_ / "shipped.json", dir_ / "absent.json", {}, error));
    const auto mark = Log::cursor();
    EXPECT_EQ(settings.applyPreset(presets, c.name, why), c.applied) << c.name;
    EXPECT_EQ(settings.getInt("count"), c.applied ? 7 : 3) << c.name;
    EXPECT_EQ(settings.getFloat("scale"), 0.5f) << c.name;  // "fast" is no number
    if (c.applied) {
      // One error for the value of the wrong kind, one for the key that is no setting.
      const auto lines = Log::since(mark);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_NE(lines[0].text.find("\"scale\" must be a number"), std::string::npos)
          << lines[0].text;
      // The error names the preset's file as the source of the value, as it names --set for the
      // command line.
      EXPECT_NE(lines[0].text.find("preset " + (presets / "online-2.json").string()),
                std::string::npos)
          << lines[0].text;
      EXPECT_NE(lines[1].text.find("\"speed\""), std::string::npos) << lines[1].text;
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
  }
}

}  // namespace
}  // namespace pk
