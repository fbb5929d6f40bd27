// The browser build's crash report: a page has no fatal signals to catch and no state directory
// to keep a report in; the browser's own console shows a crash.
#include "app/crash_report.h"

namespace pk::CrashReport {

void install(const std::filesystem::path&, const std::filesystem::path&, const std::string&) {}

std::filesystem::path announcePrevious(const std::filesystem::path&) { return {}; }

}  // namespace pk::CrashReport
