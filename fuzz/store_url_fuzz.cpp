// The store-page address on arbitrary ids (and hosts): for a valid host the fixed prefix stays
// and only unreserved characters or %XX follow, decoding back to the id exactly.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "promo/store_page_url.h"

namespace {
bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The first byte chooses how much of the rest is a host to try; the remainder is the id.
  const std::size_t hostLength = size ? data[0] % 24 : 0;
  const std::string rest = size ? input.substr(1) : std::string();
  const std::string host = rest.substr(0, hostLength);
  const std::string id = rest.substr(std::min(hostLength, rest.size()));
  for (const std::string& h : {std::string("store.example.com"), host}) {
    const std::string url = pk::StorePage::url(h, id);
    if (!pk::StorePage::validHost(h)) {
      if (!url.empty()) std::abort();
      continue;
    }
    const std::string prefix = "https://" + h + "/store/apps/details?id=";
    if (url.compare(0, prefix.size(), prefix) != 0) std::abort();
    std::string decoded;
    for (std::size_t i = prefix.size(); i < url.size(); ++i) {
      const auto c = static_cast<unsigned char>(url[i]);
      if (c == '%') {
        if (i + 2 >= url.size()) std::abort();
        const int hi = hexValue(url[i + 1]), lo = hexValue(url[i + 2]);
        if (hi < 0 || lo < 0) std::abort();
        const char byte = static_cast<char>(hi * 16 + lo);
        if (unreserved(static_cast<unsigned char>(byte))) std::abort();  // encoded needlessly
        decoded += byte;
        i += 2;
      } else if (unreserved(c)) {
        decoded += static_cast<char>(c);
      } else {
        std::abort();
      }
    }
    if (decoded != id) std::abort();
  }
  return 0;
}
