/*
 * Looks for damage in a preference file before SQLite reads it, and renames bad files aside
 * instead of deleting them. The header check only reads, and returns a short reason of the kind
 * quarantineStore logs. The irregular-file check does its own moving, handing over to
 * quarantineStore when the main file is the bad one. Both moving functions log a failure and
 * return false, and true means they found nothing in the way or moved it.
 */
#include "platform/store/store_damage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/printable_text.h"
#include "platform/store/store_files.h"

namespace pk {

namespace fs = std::filesystem;
using store_files::kSidecars;
using store_files::withSuffix;

namespace {

constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

bool quarantineStore(const fs::path& file, const std::string& reason) {
  const std::string shown = printableText(file.string());
  fs::path base = withSuffix(file, ".corrupt-" + timeStamp());
  fs::path target = base;
  std::error_code ec;
  // The first try has no number, then come "-2", "-3" and so on up to "-1000", so two quarantines
  // within one second get different names. An error from exists() counts as a taken name, and the
  // limit ends the loop if that error persists.
  for (int n = 2; fs::exists(target, ec) || ec; ++n) {
    if (n > 1000) {
      Log::error("Preferences: no free name to keep the damaged " + shown + " aside");
      return false;
    }
    target = withSuffix(base, "-" + std::to_string(n));
  }
  // The side files go first: a WAL left beside a new file would be replayed into it.
  for (const char* suffix : kSidecars) {
    // Side names are built on target, so the kept set still belongs together: a target ending in
    // "-2" gets a WAL ending in "-2-wal". A side file that cannot be moved stops everything before
    // the main file is touched.
    fs::path side = withSuffix(file, suffix);
    if (!fs::exists(side, ec)) continue;
    if (int err = store_files::moveNoReplace(side, withSuffix(target, suffix)); err != 0) {
      Log::error("Preferences: could not move " + printableText(side.string()) +
                 " aside: " + std::strerror(err));
      return false;
    }
  }
  if (int err = store_files::moveNoReplace(file, target); err != 0) {
    Log::error("Preferences: could not move " + shown + " aside: " + std::strerror(err));
    return false;
  }
  store_files::syncPath(file.parent_path(), true);
  Log::error("Preferences: " + shown + " is " + printableText(reason) + "; kept it as " +
             printableText(target.string()) + " and started with defaults");
  return true;
}

namespace {

// Present and not a regular file (links are followed, as SQLite follows them).
bool irregular(const fs::path& path) {
  // A missing path, a dangling link or a failed status all give false.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return !ec && fs::exists(st) && !fs::is_regular_file(st);
}

}  // namespace

bool keepAsideIrregularFiles(const fs::path& file) {
  // Checked first because quarantineStore takes the side files along; past this point the main
  // file stays where it is.
  if (irregular(file)) return quarantineStore(file, "not a regular file");
  for (const char* suffix : kSidecars) {
    const fs::path side = withSuffix(file, suffix);
    if (!irregular(side)) continue;
    // The mark goes after the side suffix ("-wal.corrupt-..."), so the kept file does not pass for
    // the WAL of a quarantined store.
    fs::path base = withSuffix(side, ".corrupt-" + timeStamp());
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || ec; ++n) {
      if (n > 1000) {
        Log::error("Preferences: no free name to keep " + printableText(side.string()) + " aside");
        return false;
      }
      target = withSuffix(base, "-" + std::to_string(n));
    }
    if (int err = store_files::moveNoReplace(side, target); err != 0) {
      Log::error("Preferences: could not move " + printableText(side.string()) +
                 " aside: " + std::strerror(err));
      return false;
    }
    store_files::syncPath(file.parent_path(), true);
    Log::error("Preferences: " + printableText(side.string()) +
               " is not a regular file; kept it as " + printableText(target.string()));
  }
  return true;
}

// An empty result means no damage was found or the file could not be read, not that its contents
// are sound: only sizes and header fields are compared.
std::optional<std::string> inspectStoreHeader(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;  // let the open report it
  // SQLite would accept a zero-length file as a new, empty database, and the loss would go
  // unnoticed.
  if (size == 0) return std::string("empty");
  if (size < 100) return std::string("truncated");
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  unsigned char header[100];
  size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got != sizeof header) return std::string("truncated");
  if (std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
    return std::string("not a preference database");
  }
  // Big-endian: bytes 0x10 0x00 give 4096. 65536 does not fit in two bytes and is stored as 1.
  std::uint32_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return std::string("corrupt");
  // With 4096-byte pages, 10000 bytes is two pages and 1808 bytes over, so the file was cut.
  if (size < pageSize || size % pageSize != 0) return std::string("truncated");
  // The header's page count is trusted only when no journal or WAL could still add to the file
  // (a checkpoint cut short writes page 1 before the pages it counts).
  auto readU32 = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | header[at + 3];
  };
  bool pending = false;
  for (const char* suffix : kSidecars) {
    std::error_code sideEc;
    auto sideSize = fs::file_size(withSuffix(file, suffix), sideEc);
    // The -shm file is only an index into the WAL and holds no pages, so it does not count; nor
    // does an empty WAL or journal.
    pending |= !sideEc && sideSize > 0 && std::string_view(suffix) != "-shm";
  }
  std::uint32_t pages = readU32(28);
  // The page count holds only if the change counter at 24 equals the one saved with it at 92. Ten
  // pages of 4096 need 40960 bytes, so 32768 is truncated, while a longer file passes. The cast
  // keeps the product from wrapping at 32 bits.
  if (!pending && pages != 0 && readU32(24) == readU32(92) &&
      size < static_cast<std::uintmax_t>(pages) * pageSize) {
    return std::string("truncated");
  }
  return std::nullopt;
}

}  // namespace pk
