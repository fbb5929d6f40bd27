#pragma once
// The game's persistent data directory (caches, the preference store's folder). The launcher sets
// it once; code that keeps files there joins plain names onto it.
#include <filesystem>
#include <string>
#include <string_view>

namespace pk {

class DataDirectory {
 public:
  static void set(std::filesystem::path dir) { state() = std::move(dir); }
  static const std::filesystem::path& path() { return state(); }
  // The directory joined with a file name, as a string with the platform's separator.
  static std::string join(std::string_view fileName) { return (state() / fileName).string(); }

 private:
  static std::filesystem::path& state() {
    static std::filesystem::path dir = std::filesystem::temp_directory_path() / "parkour-data";
    return dir;
  }
};

}  // namespace pk
