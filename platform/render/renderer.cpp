/*
 * Runs a frame from its draw lists to the window and owns the passes that do it. beginFrame()
 * resets the counters and only marks the window for clearing; whichever of drawScene(), drawUi()
 * or readPixels() comes first then does the clear. drawScene() either copies the saved picture of
 * an unchanged scene or has drawSceneNow() run the passes, and drawUi() paints over the result.
 * Whatever changes how a scene looks without changing its draw list, such as quality or batching,
 * must also drop the saved picture.
 */
#include "platform/render/renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/files/file_io.h"
#include "platform/render/billboard_batcher.h"
#include "platform/render/font_set.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/particle_pass.h"
#include "platform/render/pass_timer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/sky_pass.h"
#include "platform/render/still_frame.h"
#include "platform/render/texture_table.h"
#include "platform/render/ui_pass.h"
#include "platform/render/world_text_pass.h"

namespace pk {

// The passes in the order a frame draws them: shadow map, opaque meshes, sky, blended meshes,
// particles, world text, then the UI; a still scene is copied from its saved picture instead.
struct Renderer::Impl {
  // Set by init(), which fails without it, so the text methods use it unchecked.
  std::unique_ptr<FontSet> fonts;
  TextureTable textures;
  PrimitiveMeshes meshes;
  ShadowPass shadows;
  MeshPass meshPass;
  SkyPass sky;
  ParticlePass particles;
  WorldTextPass worldText;
  StillFrame still;
  UiPass ui;
  // True while `still` holds a picture of the scene it last remembered; cleared whenever the
  // scene, quality or batching changes.
  bool stillSaved = false;
  bool batching = true;
  GraphicsQuality quality = GraphicsQuality::High;
  // Kept apart from the size of the map in use, so that going back from Medium to High can restore
  // it.
  int fullShadowSize = 0;  // the map's side at High; 0 when shadows are off
  int flushTriangles = 0;
  glm::ivec2 viewport{1, 1};
  RenderStats stats;
  PassTimer timer;

  // Lower bound for both the requested size and Medium's halved one.
  static constexpr int kMinShadowSize = 256;

  // The window is cleared just before the frame's first draw into it, not at the frame's start:
  // the shadow map is drawn first, and a software rasteriser would otherwise run the
  // full-screen clear, and wait for it, when the map's copy flushes its queue.
  bool clearPending = false;

  bool init(const RendererOptions& o);
  void clearWindowIfPending(const glm::vec3& color = glm::vec3(0.0f));
  void drawSceneNow(const SceneDrawList& s);
  // Low quality keeps the map but neither updates nor reads it.
  bool shadowsOn() const { return quality != GraphicsQuality::Low && shadows.available(); }
};

// Fonts come first because the UI pass is built from them. A pass that fails to start ends the
// whole start, while a missing shadow map only costs the shadows.
bool Renderer::Impl::init(const RendererOptions& o) {
  fonts = FontSet::load(o.regularFont.empty() ? kDefaultRegularFont : o.regularFont,
                        o.boldFont.empty() ? kDefaultBoldFont : o.boldFont);
  if (!fonts) return false;
  flushTriangles = std::max(o.flushTriangles, 0);
  GLint sampleBuffers = 0;
  // The sample count asked for next is that of the bound framebuffer, so the window must be bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  if (!shadows.init() || !meshPass.init() || !sky.init() || !particles.init() ||
      !worldText.init() || !still.init(sampleBuffers > 0) || !ui.init(*fonts, o.spriteCell))
    return false;
  meshes.upload();
  if (o.shadowMapSize > 0) {
    // A request for 100 becomes 256; zero or less skips the map altogether.
    fullShadowSize = std::clamp(o.shadowMapSize, kMinShadowSize, 8192);
    if (!shadows.makeMap(fullShadowSize)) {
      fullShadowSize = 0;
      Log::warning("renderer: sun shadows are off (no depth framebuffer)");
    }
  }
  // GL holds an error until it is read, so one check here catches a failure in any of the steps
  // above.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    Log::error("renderer: OpenGL error " + std::to_string(e) + " while starting");
    return false;
  }
  return true;
}

RendererOptions RendererOptions::forDriver(bool softwareRasteriser) {
  RendererOptions o;
  if (softwareRasteriser) {
    o.shadowMapSize = 1024;
    o.flushTriangles = 2500;
  }
  return o;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete: its unique_ptr could not delete it otherwise.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options) {
  std::unique_ptr<Renderer> r(new Renderer());
  // On failure `r` goes out of scope and releases whatever passes had started.
  if (!r->impl_->init(options)) {
    Log::error("renderer: cannot start");
    return nullptr;
  }
  return r;
}

void Renderer::beginFrame(glm::ivec2 size) {
  Impl& m = *impl_;
  // A minimised window may report 0 by 0; at least 1 by 1 keeps the aspect ratio from dividing by
  // zero.
  m.viewport = glm::max(size, glm::ivec2(1));
  m.stats.drawCalls = m.stats.meshDraws = m.stats.shadowDraws = m.stats.uiVertices = 0;
  m.stats.culledDraws = m.stats.particles = m.stats.worldTexts = 0;
  m.stats.triangles = m.stats.shadowTriangles = 0;
  m.stats.shadowMs = m.stats.skyMs = m.stats.meshMs = m.stats.effectsMs = m.stats.uiMs = 0;
  m.ui.beginFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m.viewport.x, m.viewport.y);
  m.clearPending = true;
}

// Clears the framebuffer bound at the time, so callers need the window bound. The flag drops
// first, and later calls in the frame do nothing.
void Renderer::Impl::clearWindowIfPending(const glm::vec3& color) {
  if (!clearPending) return;
  clearPending = false;
  // glClear obeys the depth mask: were it left off by an earlier pass, the old depths would stay.
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A scene shown three times running is drawn and remembered, then drawn and saved, then copied.
// Saving waits for the first repeat, so a scene that changes every frame never pays for it.
void Renderer::drawScene(const SceneDrawList& s) {
  Impl& m = *impl_;
  m.stats.sceneFromStill = false;
  if (m.still.sameAsLast(s, m.viewport)) {
    if (m.stillSaved) {
      m.clearWindowIfPending();
      m.timer.begin();
      m.still.draw(m.viewport, m.stats);
      m.stats.sceneFromStill = true;
      m.timer.end(m.stats.meshMs);
      return;
    }
    m.drawSceneNow(s);
    // If saving fails the flag stays false, and the next equal frame is drawn in full and tries
    // again.
    m.stillSaved = m.still.save(m.viewport);
    return;
  }
  // The saved picture shows another scene from here on. The new one is remembered for the next
  // call to compare with.
  m.stillSaved = false;
  m.still.remember(s, m.viewport);
  m.drawSceneNow(s);
}

void Renderer::Impl::drawSceneNow(const SceneDrawList& s) {
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
  const Camera& cam = s.camera;
  // Bad camera values are pulled into range so the projection stays finite: near and far both 0
  // become 0.001 and 0.002, and a field of view of 180 degrees becomes 170.
  const float nearPlane = std::max(cam.nearPlane, 0.001f);
  const float farPlane = std::max(cam.farPlane, nearPlane * 2.0f);
  const float fovY = glm::radians(std::clamp(cam.fovYDegrees, 1.0f, 170.0f));
  const glm::mat4 proj = glm::perspective(fovY, aspect, nearPlane, farPlane);
  // The view is the inverse of the camera's placement in the world. Normalising the rotation keeps
  // a quaternion that has drifted from unit length from scaling the scene.
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), cam.position) *
                                      glm::mat4_cast(glm::normalize(cam.rotation)));
  MeshFrame frame;
  frame.viewProj = proj * view;
  glm::vec3 toLight = -s.light.direction;
  // A zero direction cannot be normalised, so the sun then stands straight overhead.
  toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
  frame.toLight = toLight;

  // When this is skipped frame.shadowMap stays 0, which the mesh pass takes as no sun shadows. The
  // map is drawn and later looked up with the same matrix; if they differed, shadows would come
  // away from their casters.
  if (shadowsOn() && !s.draws.empty()) {
    frame.lightViewProj = shadows.lightViewProj(cam, toLight);
    frame.shadowMap = shadows.texture();
    shadows.update(s, frame.lightViewProj, meshes, viewport, batching, timer, stats);
  }

  clearWindowIfPending(SkyPass::lowColor(s));  // the sky pass leaves what shows only that
  // Half the window's height over the tangent of half the view angle: 1080 pixels at 90 degrees
  // give 540 pixels for a unit at distance 1.
  frame.pixelsPerUnit = static_cast<float>(viewport.y) * 0.5f / std::tan(fovY * 0.5f);
  frame.coarsestOnly = quality == GraphicsQuality::Low;
  frame.flushTriangles = flushTriangles;
  frame.batchAndCull = batching;
  // Must precede begin(), which reads the frame stored here. It stands before the timer starts, so
  // batching is not counted as mesh time.
  meshPass.prepare(s, frame, textures);
  timer.begin();
  meshPass.begin(s);
  meshPass.drawOpaque(meshes, stats);
  if (flushTriangles > 0) glFlush();  // the opaque meshes are drawn while the rest is sent
  timer.end(stats.meshMs);

  // Sky where no opaque mesh is.
  timer.begin();
  sky.draw(s, frame.viewProj, toLight, viewport, stats);
  timer.end(stats.skyMs);

  if (meshPass.hasBlended()) {
    timer.begin();
    meshPass.drawBlended(meshes, stats);
    // Adds to the opaque meshes' time, as end() accumulates.
    timer.end(stats.meshMs);
  }

  if (!s.particles.empty() || !s.texts.empty()) {
    timer.begin();
    const BillboardViewer bv = BillboardViewer::of(cam, frame.pixelsPerUnit);
    particles.draw(s, bv, frame.viewProj, stats);
    // World text draws from the UI pass's glyph atlas.
    worldText.draw(s, bv, frame.viewProj, ui.atlas(), stats);
    timer.end(stats.effectsMs);
  }

  // Leaves depth writes on and testing and culling off for what follows the scene, such as the UI.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void Renderer::setQuality(GraphicsQuality quality) {
  Impl& m = *impl_;
  if (quality == m.quality) return;
  m.quality = quality;
  // Medium draws the same shadowed square from a map of half the side.
  const int size = quality == GraphicsQuality::Medium
                       ? std::max(m.fullShadowSize / 2, Impl::kMinShadowSize)
                       : m.fullShadowSize;
  // Compared with the map in use, not the previous quality: going from Medium through Low to High
  // still rebuilds it at full size, while Low itself leaves it alone.
  if (m.fullShadowSize > 0 && quality != GraphicsQuality::Low && size != m.shadows.size() &&
      !m.shadows.makeMap(size))
    Log::warning("renderer: sun shadows are off (no depth framebuffer of " + std::to_string(size) +
                 ")");
  // The saved picture was drawn at the old quality, and an unchanged scene would go on showing it.
  m.still.invalidate();
  m.stillSaved = false;
}

GraphicsQuality Renderer::quality() const { return impl_->quality; }

void Renderer::drawUi(const UiDrawList& ui) {
  // Does something only when no scene was drawn this frame; the UI then lies on black.
  impl_->clearWindowIfPending();
  impl_->ui.draw(ui, impl_->textures, impl_->viewport, impl_->timer, impl_->stats);
}

glm::vec2 Renderer::measureText(std::string_view utf8, float size, FontWeight weight) const {
  return impl_->fonts->measure(utf8, size, weight);
}

const FontSet& Renderer::fonts() const { return *impl_->fonts; }

TextureId Renderer::createTexture(int width, int height, const std::uint8_t* rgba,
                                  const TextureOptions& options) {
  return impl_->textures.create(width, height, rgba, options);
}

void Renderer::destroyTexture(TextureId id) { impl_->textures.destroy(id); }

// Gives tightly packed RGBA rows, top row first, of the size last passed to beginFrame().
bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
  size = impl_->viewport;
  // Widened before multiplying, so a large window cannot overflow an int. At 1280 by 720 a row is
  // 5120 bytes.
  const auto row = static_cast<std::size_t>(size.x) * 4;
  rgba.resize(row * static_cast<std::size_t>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  impl_->clearWindowIfPending();  // a frame with nothing drawn reads as cleared
  // Call before the buffers are swapped: the back buffer's contents are undefined afterwards.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    Log::error("renderer: reading the frame failed with OpenGL error " + std::to_string(e));
    return false;
  }
  // GL rows run bottom-up; images run top-down. The screen is opaque whatever alpha says.
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle: of 5 rows, 0 with 4 and 1 with 3, while row 2
  // stays.
  for (int y = 0; y < size.y / 2; ++y) {
    std::uint8_t* a = &rgba[static_cast<std::size_t>(y) * row];
    std::uint8_t* b = &rgba[static_cast<std::size_t>(size.y - 1 - y) * row];
    std::copy_n(a, row, tmp.data());
    std::copy_n(b, row, a);
    std::copy_n(tmp.data(), row, b);
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Renderer::saveScreenshot(const std::string& path) const {
  std::vector<std::uint8_t> rgba;
  glm::ivec2 size;
  if (!readPixels(rgba, size)) return false;
  // Encoded in memory, then written through a temporary that is renamed: a full disk or a
  // device in the file's place is an error, never a cut picture reported as written.
  std::string png;
  // The encoder hands over its output through this callback, with `png` as the context. It
  // captures nothing, so it converts to the plain function pointer the library takes.
  auto append = [](void* context, void* data, int bytes) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(bytes));
  };
  if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, rgba.data(), size.x * 4)) {
    Log::error("renderer: cannot encode the screenshot " + path);
    return false;
  }
  std::string error;
  if (!FileIO::replaceAtomically(path, png, error)) {
    Log::error("renderer: cannot write the screenshot: " + error);
    return false;
  }
  return true;
}

// Counters run up from beginFrame(), so they are complete only once the frame's last draw call has
// returned.
const RenderStats& Renderer::stats() const { return impl_->stats; }

// While off, the pass times stay at the zero beginFrame() gave them.
void Renderer::setPassTiming(bool on) { impl_->timer.enable(on); }

void Renderer::setBatching(bool on) {
  Impl& m = *impl_;
  if (on == m.batching) return;
  m.batching = on;
  // Without this an unchanged scene would keep showing the picture made with the other setting.
  m.still.invalidate();
  m.stillSaved = false;
}

}  // namespace pk
