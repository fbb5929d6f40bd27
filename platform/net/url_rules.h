#pragma once
// Which addresses the game may fetch. Web requests and every redirect are http or https only;
// a file address is read only when the game itself supplied it (its settings, or a descriptor it
// shipped) and it names a file inside the shipped data folder.
#include <filesystem>
#include <optional>
#include <string>

namespace pk {

struct ParsedUrl {
  std::string scheme;  // lower case
  std::string host;    // empty for file addresses
  std::string path;    // decoded path (file addresses)
};

namespace UrlRules {

std::optional<ParsedUrl> parse(const std::string& url);
// http or https.
bool isWeb(const ParsedUrl& url);
// 127.0.0.0/8, ::1 or localhost.
bool isLoopback(const ParsedUrl& url);
// The canonical path of a file address when it lies inside `root`; nullopt otherwise.
std::optional<std::filesystem::path> fileInside(const ParsedUrl& url,
                                                const std::filesystem::path& root);
// `ref` resolved against `base` (a relative icon address against its descriptor's address);
// absolute references come back as they are (normalised). Empty when either does not parse.
std::string resolve(const std::string& base, const std::string& ref);
// The file address of an absolute path.
std::string fileUrl(const std::filesystem::path& absolute);

}  // namespace UrlRules

}  // namespace pk
