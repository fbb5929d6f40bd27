/*
 * Carries questions and one signal between the game and the JavaScript of its page. Each EM_JS
 * body runs in the page, and the public functions below wrap them. Strings come back as UTF-8
 * buffers that the script allocates with _malloc, so the C++ side copies and then frees them.
 */
#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace pk::browser_page {
namespace {
// clang-format off
EM_JS(int, pk_page_storage_refused, (), { return Module.pkStorageRefused ? 1 : 0; });
EM_JS(int, pk_page_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(float, pk_page_start_picture_seen, (), {
  return Module.pkStartPictureSeen ? Module.pkStartPictureSeen() : 0;
});
EM_JS(void, pk_page_first_frame, (), { if (Module.pkFirstFrame) Module.pkFirstFrame(); });
EM_JS(char*, pk_page_settings_preset, (), {
  const name = new URLSearchParams(location.search).get("settings") || "";
  const size = lengthBytesUTF8(name) + 1;
  const ptr = _malloc(size);
  stringToUTF8(name, ptr, size);
  return ptr;
});
EM_JS(char*, pk_page_webgl_renderer, (), {
  let name = "";
  try {
    const gl = document.createElement("canvas").getContext("webgl2");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    // Browsers limit how many WebGL contexts may live at once, so the probe's is given up here
    // rather than whenever its canvas is collected.
    const lose = gl && gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
  } catch (e) { name = ""; }
  const size = lengthBytesUTF8(name) + 1;
  const ptr = _malloc(size);
  stringToUTF8(name, ptr, size);
  return ptr;
});
// clang-format on
}  // namespace

bool storageRefused() { return pk_page_storage_refused() != 0; }
std::string settingsPresetAsked() {
  char* name = pk_page_settings_preset();
  std::string out = name ? name : "";
  std::free(name);
  return out;
}

float startPictureSeen() { return pk_page_start_picture_seen(); }
void firstFrameShown() { pk_page_first_frame(); }

bool online() { return pk_page_online() != 0; }

std::string webglRenderer() {
  char* name = pk_page_webgl_renderer();
  std::string out = name ? name : "";
  std::free(name);
  return out;
}

// Case-sensitive search; an empty name matches nothing and so counts as hardware. Every call makes
// a new probe context.
bool softwareWebgl() {
  const std::string r = webglRenderer();
  for (const char* cpu : {"SwiftShader", "llvmpipe", "softpipe", "Software"})
    if (r.find(cpu) != std::string::npos) return true;
  return false;
}

}  // namespace pk::browser_page
