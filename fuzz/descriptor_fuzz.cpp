// The descriptor reader on arbitrary bytes: never crashes or throws, and a descriptor it accepts
// is consistent.
#include <cstdint>
#include <cstdlib>

#include "promo/descriptor_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  pk::DescriptorLimits limits;
  limits.maxBytes = 64 * 1024;
  auto d = pk::DescriptorReader::parse(text, "AppsList-Android", error, limits);
  if (d && d->AppsCount != static_cast<int>(d->Items.size())) std::abort();
  if (!d && error.empty()) std::abort();
  return 0;
}
