#pragma once
// Draws a frame: the 3D scene of a SceneDrawList, then the UiDrawList on top. Create it after the
// window (it needs the current GL context). No GL types leak out of this header.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/graphics_quality.h"
#include "platform/render/scene_draw_list.h"
#include "platform/render/texture_id.h"
#include "platform/render/ui_draw_list.h"

namespace pk {

class FontSet;

struct RendererOptions {
  std::string regularFont;  // empty = the game's default font files
  std::string boldFont;
  int spriteCell = 128;      // pixel size of each built-in sprite
  int shadowMapSize = 2048;  // at High quality; 0 disables sun shadows
  // Hands the queued meshes to the driver every this many triangles (and once the opaque ones
  // are in), so a software rasteriser draws them while the rest of the frame is still being
  // sent; 0 leaves it all to the end of the frame.
  int flushTriangles = 0;

  // The game's settings for a driver: a software rasteriser pays for every texel and triangle,
  // so it gets a quarter of the shadow map's fill (still crisp), and its threads start on the
  // meshes while the frame is still being sent.
  static RendererOptions forDriver(bool softwareRasteriser);
};

struct RenderStats {
  int drawCalls = 0;            // last frame
  int meshDraws = 0;            // meshes drawn (many per draw call when batched)
  int culledDraws = 0;          // meshes left out as wholly outside the view
  int triangles = 0;            // in the meshes drawn on screen
  int shadowTriangles = 0;      // in the casters drawn into the shadow map
  int shadowDraws = 0;          // casters drawn into the shadow map; 0 when it was still valid
  int particles = 0;            // particle quads drawn
  int worldTexts = 0;           // world text lines drawn
  bool sceneFromStill = false;  // the scene had not changed: its saved picture was shown
  int uiVertices = 0;
  std::size_t cachedGlyphs = 0;
  // Last frame's pass times in milliseconds, filled only while pass timing is on.
  double shadowMs = 0, skyMs = 0, meshMs = 0, effectsMs = 0, uiMs = 0;
};

struct TextureOptions {
  bool repeat = false;       // tile beyond 0..1 (ground, walls) instead of clamping (UI images)
  bool anisotropic = false;  // sharper at grazing angles; for scene surfaces, not for UI
};

class Renderer {
 public:
  // Null, with an error logged, when shaders or the font cannot be set up.
  static std::unique_ptr<Renderer> create(const RendererOptions& options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts a frame of this drawable size and clears it.
  void beginFrame(glm::ivec2 drawableSize);
  // A scene identical to the previous frame's (same draws, camera, light, size) is shown from
  // a saved picture instead of being drawn again.
  void drawScene(const SceneDrawList& scene);
  void drawUi(const UiDrawList& ui);

  // What the following frames spend (High until told otherwise). A change applies from the
  // next scene drawn: the shadow map is remade at its size, the still picture is dropped.
  void setQuality(GraphicsQuality quality);
  GraphicsQuality quality() const;

  glm::vec2 measureText(std::string_view utf8, float size,
                        FontWeight weight = FontWeight::Regular) const;
  const FontSet& fonts() const;

  // RGBA8, top row first. Returns 0 (and logs) for bad sizes or a null pointer.
  TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                          const TextureOptions& options = {});
  void destroyTexture(TextureId id);

  // The current frame (call before swapping), RGBA8 top row first.
  bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;
  // Writes the current frame as a PNG; false (and logged) on failure.
  bool saveScreenshot(const std::string& path) const;

  const RenderStats& stats() const;
  // Waits for the GPU around each pass and records its time in RenderStats (benchmarks only:
  // it serialises the pipeline).
  void setPassTiming(bool on);
  // Off: every mesh is drawn on its own and nothing is left out as out of view, the plain way
  // that batching and culling must match (tests compare the two pictures). On by default.
  void setBatching(bool on);

 private:
  Renderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pk
