#include "platform/web/browser_page.h"

#include <emscripten.h>

namespace pk::browser_page {
namespace {
// clang-format off
EM_JS(int, pk_page_storage_refused, (), { return Module.pkStorageRefused ? 1 : 0; });
EM_JS(int, pk_page_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

bool storageRefused() { return pk_page_storage_refused() != 0; }
bool online() { return pk_page_online() != 0; }

}  // namespace pk::browser_page
