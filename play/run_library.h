#pragma once
// Where runs come from and go: the player's best run of a level (store key mode + N +
// "BestRun"), a run imported from a file (mode + N + "ImportedRun"), and the files that
// --export-run writes and --import-run reads. Every run is checked in full (RunTrack::decode)
// and against the course it is for before any of it is used; a refused one gives one line in
// the log and the level plays on without it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "play/run_track.h"

namespace run_library {

// The run a ghost should follow on this course: the faster of the player's best run and an
// imported one. A stored run of another course (`courseHash`) is dropped from the store with one
// line in the log, its record time kept. False when there is none.
// With `bestOnly`, the player's best run alone (watching it).
bool chooseGhost(std::string_view mode, int level, std::uint64_t courseHash, RunTrack& out,
                 std::string& source, bool bestOnly = false);

// The bot's run of the level as the game ships it (assets/runs/<Template>.run, written by
// scripts/measure_bot_times), checked against this course; false when there is none usable (a
// stale one is reported with one line).
bool botRun(std::string_view mode, int level, std::uint64_t courseHash, RunTrack& out);
// assets/runs/<Template>.run of a mode's level.
std::filesystem::path botRunFile(std::string_view mode, int level);

// The player's best run of the level, checked; false (with why) when there is none usable.
bool bestRun(std::string_view mode, int level, RunTrack& out, std::string& why);

// Writes the best run of MODE:LEVEL to `file` (temp file and rename). False with one line why.
bool exportRun(std::string_view spec, const std::filesystem::path& file, std::string& line);
// Reads and checks `file` as a run of the course the game ships for its level, then keeps it as
// the level's imported run. False with one line saying why.
bool importRun(const std::filesystem::path& file, RunTrack& run, std::string& line);
// Reads and checks a run file without keeping it.
bool readRunFile(const std::filesystem::path& file, RunTrack& run, std::string& why);

// The content hash of the course the game ships for a mode's level (its template's
// CourseMedals); 0 with `why` when the template or its hash cannot be found.
std::uint64_t shippedCourseHash(std::string_view mode, int level, std::string& why);

// "forest:3" into its mode and level; false unless an adventure mode and 1..10.
bool parseSpec(std::string_view spec, std::string& mode, int& level);

}  // namespace run_library
