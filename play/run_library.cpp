/*
 * Keeps recorded runs per level and hands them out as ghosts. The store has two base64 slots for
 * each level, the player's best and an imported run, while the bot's runs are files in the assets'
 * runs folder. chooseGhost picks between the two slots, bestRun reads one for replay and export,
 * and importRun fills the other from a file after checking it. The course hash links a run to the
 * course it was made on, and 0 stands for an unknown hash.
 */
#include "play/run_library.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/file_io.h"
#include "platform/store/prefs.h"
#include "play/course_medals.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/level_record.h"
#include "shell/progress/store_keys.h"

namespace run_library {

namespace {

// A key of its own keeps an import from overwriting the player's best run.
std::string importedKey(std::string_view mode, int level) {
  return store_keys::recordKey(mode, level, "ImportedRun");
}

std::string levelName(std::string_view mode, int level) {
  return std::string(mode) + " level " + std::to_string(level);
}

// The stored run under `key`, checked as a run of exactly this level and course. A run that
// cannot be used is dropped from the store (its record time stays) with one line in the log.
bool storedRun(const std::string& key, std::string_view what, std::string_view mode, int level,
               std::uint64_t courseHash, RunTrack& out) {
  const std::string_view text = pk::Prefs::getStringView(key);
  if (text.empty()) return false;
  std::string why;
  RunTrack run;
  // Decoding goes into a local run, so out is touched only on success, and mode and level are
  // compared only once they could be read.
  if (!RunTrack::fromBase64(text, run, why)) {
    why = "is damaged (" + why + ")";
  } else if (run.mode != mode || run.level != level) {
    why = "is of " + levelName(run.mode, run.level);
  } else if (courseHash != 0 && run.courseHash != courseHash) {
    // Reached only with a known hash; with courseHash 0 the run is accepted on mode and level
    // alone.
    why = "was made on an earlier version of the course";
  } else {
    out = std::move(run);
    return true;
  }
  pk::Log::warning("Records: the " + std::string(what) + " run of " + levelName(mode, level) + " " +
                   why + "; its ghost is dropped");
  // With the slot emptied the next call returns at the empty check, so the warning is not
  // repeated.
  pk::Prefs::setString(key, "");
  return false;
}

}  // namespace

namespace {
std::string templateName(std::string_view mode, int level) {
  // The level templates are named after the mode: ForestLevel3, DesertLevel10, ...
  std::string name(mode);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name + "Level" + std::to_string(level);
}
}  // namespace

std::filesystem::path botRunFile(std::string_view mode, int level) {
  pk::Engine* engine = pk::Engine::current();
  if (!engine) return {};
  return engine->scenes().loader().assetsDir() / "runs" / (templateName(mode, level) + ".run");
}

bool botRun(std::string_view mode, int level, std::uint64_t courseHash, RunTrack& out) {
  const std::filesystem::path file = botRunFile(mode, level);
  // The error_code form of exists does not throw on a file system error; it returns false, and the
  // bot's run counts as absent.
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return false;
  RunTrack run;
  std::string why;
  if (!readRunFile(file, run, why)) {
    why = "is damaged (" + why + ")";
  } else if (run.mode != mode || run.level != level) {
    why = "is of " + levelName(run.mode, run.level);
  } else if (courseHash != 0 && run.courseHash != courseHash) {
    why = "was made on an earlier version of the course (run scripts/measure_bot_times)";
  } else {
    out = std::move(run);
    return true;
  }
  // The file is left in place, unlike a bad store slot, so the warning comes back on each call
  // that finds it unusable.
  pk::Log::warning("Records: the bot's run of " + levelName(mode, level) + " " + why +
                   "; racing without it");
  return false;
}

std::uint64_t shippedCourseHash(std::string_view mode, int level, std::string& why) {
  const std::string name = templateName(mode, level);
  pk::Engine* engine = pk::Engine::current();
  pk::Object* course = engine ? engine->scenes().loader().templatePrototype(name, why) : nullptr;
  if (!course) return 0;
  const CourseMedals* medals = course->getComponent<CourseMedals>();
  const std::uint64_t hash = medals ? medals->hash() : 0;
  if (hash == 0) why = "the course " + name + " has no content hash";
  return hash;
}

bool parseSpec(std::string_view spec, std::string& mode, int& level) {
  const std::size_t colon = spec.find(':');
  if (colon == std::string_view::npos) return false;
  mode = std::string(spec.substr(0, colon));
  const GameMode* m = findGameMode(mode);
  // Modes without an environment have no course, so no run can belong to them.
  if (!m || m->environment == ModeEnvironment::None) return false;
  const std::string_view number = spec.substr(colon + 1);
  // from_chars stops at the first character that is no digit, so the end check refuses
  // "forest:3x", and the range check refuses "forest:11". The outputs may already be written when
  // false is returned.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
  return ec == std::errc{} && end == number.data() + number.size() && level >= 1 && level <= 10;
}

bool chooseGhost(std::string_view mode, int level, std::uint64_t courseHash, RunTrack& out,
                 std::string& source, bool bestOnly) {
  RunTrack best, imported;
  const bool haveBest =
      storedRun(store_keys::bestRun(mode, level), "best", mode, level, courseHash, best);
  // With bestOnly the imported slot is not read at all, so a bad import is neither reported nor
  // dropped.
  const bool haveImported = !bestOnly && storedRun(importedKey(mode, level), "imported", mode,
                                                   level, courseHash, imported);
  // The import has to be strictly faster: 39.5 s beats a best of 40 s, while equal times keep the
  // player's own.
  if (haveImported && (!haveBest || imported.seconds < best.seconds)) {
    out = std::move(imported);
    source = "imported";
    return true;
  }
  if (haveBest) {
    out = std::move(best);
    source = "best";
    return true;
  }
  return false;
}

bool bestRun(std::string_view mode, int level, RunTrack& out, std::string& why) {
  // Unlike storedRun, this neither compares the course hash nor empties a damaged slot; the caller
  // gets the reason instead.
  const std::string_view text = pk::Prefs::getStringView(store_keys::bestRun(mode, level));
  if (text.empty()) {
    why = "there is no stored run of " + levelName(mode, level);
    return false;
  }
  if (!RunTrack::fromBase64(text, out, why)) {
    why = "the stored run of " + levelName(mode, level) + " is damaged: " + why;
    return false;
  }
  return true;
}

bool exportRun(std::string_view spec, const std::filesystem::path& file, std::string& line) {
  std::string mode;
  int level = 0;
  if (!parseSpec(spec, mode, level)) {
    line = "export-run: expected MODE:LEVEL with MODE forest, desert or warehouse, got \"" +
           std::string(spec) + "\"";
    return false;
  }
  RunTrack run;
  std::string why;
  if (!bestRun(mode, level, run, why)) {
    line = "export-run: " + why;
    return false;
  }
  const std::vector<std::uint8_t> bytes = run.encode();
  std::string error;
  if (!pk::FileIO::replaceAtomically(
          file.string(),
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
    line = "export-run: " + error;
    return false;
  }
  line = "export-run: wrote the " + levelName(mode, level) + " run (" +
         std::to_string(bytes.size()) + " bytes) to " + file.string();
  return true;
}

bool readRunFile(const std::filesystem::path& file, RunTrack& run, std::string& why) {
  std::string bytes, error;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // Checked first to name the size in the message. If the size cannot be read, as with a missing
  // file, readAll below reports the error.
  if (!ec && size > RunTrack::kMaxFileBytes) {
    why = "the run file is " + std::to_string(size) + " bytes, over the cap of " +
          std::to_string(RunTrack::kMaxFileBytes);
    return false;
  }
  // Never more than the cap is read, whatever the file grew to meanwhile.
  if (!pk::FileIO::readAll(file.string(), bytes, error, RunTrack::kMaxFileBytes)) {
    why = error;
    return false;
  }
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return RunTrack::decode(data, run, why);
}

bool importRun(const std::filesystem::path& file, RunTrack& run, std::string& line) {
  std::string why;
  if (!readRunFile(file, run, why)) {
    line = "import-run: " + file.string() + " refused: " + why;
    return false;
  }
  const GameMode* m = findGameMode(run.mode);
  // The mode comes from the file, so it is checked before it goes into a template name and a store
  // key.
  if (!m || m->environment == ModeEnvironment::None) {
    line = "import-run: " + file.string() + " refused: \"" + run.mode + "\" is no course mode";
    return false;
  }
  std::string why2;
  const std::uint64_t courseHash = shippedCourseHash(run.mode, run.level, why2);
  // Here an unknown hash is a refusal, where storedRun would skip the comparison: an import has to
  // be shown to fit the course.
  if (courseHash == 0) {
    line = "import-run: " + file.string() + " refused: " + why2;
    return false;
  }
  if (run.courseHash != courseHash) {
    line = "import-run: " + file.string() + " refused: it is a run of another course than " +
           levelName(run.mode, run.level) + " as this game has it";
    return false;
  }
  // Replaces an earlier import for the same level, whether or not that one was faster.
  if (!pk::Prefs::setString(importedKey(run.mode, run.level), run.toBase64())) {
    line = "import-run: " + file.string() + " could not be kept (see the log)";
    return false;
  }
  line = "import-run: kept the run of " + levelName(run.mode, run.level) + " (" +
         level_record::timeText(level_record::hundredths(run.seconds)) + ") as a ghost to race";
  return true;
}

}  // namespace run_library
