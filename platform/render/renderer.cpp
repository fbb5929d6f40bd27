#include "platform/render/renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/render/font_set.h"
#include "platform/render/gl_program.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/mesh_data.h"
#include "platform/render/sprite_art.h"
#include "platform/render/ui_batcher.h"

namespace pk {

namespace {

constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Compiled once per variant (sun shadows, texture) with the matching defines: a software
// rasteriser runs every side of a branch, so features a draw does not use must not be in its code.
constexpr const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform float uFogDistance;
out vec4 frag;

float sunVisibility(vec3 n) {
#ifdef SHADOW
  // Outside the map the far side of the depth range reads as lit (the border is cleared to 1).
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  float bias = mix(0.0025, 0.0006, clamp(dot(n, uToLight), 0.0, 1.0));
  // One filtered compare: the hardware blends the four nearest texels' results, a soft edge
  // one texel wide. More taps cost more than the whole rest of the shader in software.
  return texture(uShadow, vec3(p.xy, min(p.z - bias, 1.0)));
#else
  return 1.0;
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = uColor;
#ifdef TEXTURED
  albedo *= texture(uTex, vUv);
#endif
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  float ndl = max(dot(n, uToLight), 0.0);
  float sun = sunVisibility(n);
  // Hemisphere ambient: full from the sky above, less from the ground below.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 color = albedo.rgb * (ambient + uLightColor * ndl * sun * 0.62);
  vec3 h = normalize(uToLight + v);
  float spec = max(dot(n, h), 0.0);
  spec *= spec; spec *= spec; spec *= spec;  // ^8
  color += uLightColor * (spec * spec * spec * spec * spec) * 0.18 * sun;  // ^40
  float rim = 1.0 - max(dot(n, v), 0.0);
  color += uHorizon * (rim * rim * rim) * 0.12;
  float f = clamp(dist * uFogDistance, 0.0, 1.0);
  color = mix(color, uHorizon, f * f);
  frag = vec4(color, albedo.a);
}
)";

constexpr const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

constexpr const char* kShadowFs = R"(#version 330 core
void main() {}
)";

// The sky is a coarse screen grid coloured per vertex (the gradient and the sun's glow are
// smooth), drawn after opaque meshes at the far plane so covered pixels are skipped by the depth
// test. Only the sharp sun disc is worked out per pixel, on a small quad around it.
constexpr const char* kSkyVs = R"(#version 330 core
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform int uGradient;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec3 vColor;
void main() {
  vec4 far = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 c = uSky;
  if (uGradient != 0) {
    float t = dir.y;
    c = t >= 0.0 ? mix(uHorizon, uSky, pow(t, 0.55)) : mix(uHorizon, uHorizon * 0.9, clamp(-t * 6.0, 0.0, 1.0));
  }
  c += uLightColor * pow(max(dot(dir, uToLight), 0.0), 12.0) * 0.18;
  vColor = c;
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFs = R"(#version 330 core
in vec3 vColor;
out vec4 frag;
void main() { frag = vec4(vColor, 1.0); }
)";

constexpr const char* kSunVs = R"(#version 330 core
uniform vec4 uCorners[4];  // clip space
void main() {
  vec4 c = uCorners[gl_VertexID];
  gl_Position = vec4(c.xy, c.w, c.w);
}
)";

constexpr const char* kSunFs = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec2 uViewport;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 frag;
void main() {
  vec2 ndc = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  frag = vec4(uLightColor * (pow(max(dot(dir, uToLight), 0.0), 900.0) * 0.9), 1.0);
}
)";

// Puts the still scene's saved picture back, pixel for pixel.
constexpr const char* kCopyVs = R"(#version 330 core
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kCopyFs = R"(#version 330 core
uniform sampler2D uImage;
out vec4 frag;
void main() { frag = texelFetch(uImage, ivec2(gl_FragCoord.xy), 0); }
)";

constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBorder;
layout(location = 4) in vec4 aP0;
layout(location = 5) in vec4 aP1;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vBorder;
out vec4 vP0;
out vec4 vP1;
void main() {
  vUv = aUv;
  vColor = aColor;
  vBorder = aBorder;
  vP0 = aP0;
  vP1 = aP1;
  gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// One program per UiMode (MODE is defined to its number before this source).
constexpr const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vBorder;
in vec4 vP0;
in vec4 vP1;
uniform sampler2D uFont;
uniform sampler2D uImage;
out vec4 frag;
void main() {
#if MODE == 0
  float r = vP1.x;
  vec2 q = abs(vP0.xy) - vP0.zw + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float aa = clamp(fwidth(d), 0.5, 2.0);
  float soft = vP1.z;
  float cover = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d / aa, 0.0, 1.0);
  vec4 c = vColor;
  if (vP1.y > 0.0) c = mix(vBorder, vColor, clamp(0.5 - (d + vP1.y) / aa, 0.0, 1.0));
  frag = vec4(c.rgb, c.a * cover);
#elif MODE == 1
  frag = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
#elif MODE == 2
  frag = texture(uImage, vUv) * vColor;
#elif MODE == 3
  frag = vColor;
#else
  float a = atan(vP0.x, vP0.y);  // 0 at the top, growing clockwise
  if (a < 0.0) a += 6.28318531;
  if (a > vP0.z * 6.28318531) discard;
  frag = texture(uImage, vUv) * vColor;
#endif
}
)";

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
};

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Mesh program variants, indexed by these bits.
constexpr int kVariantShadow = 1, kVariantTexture = 2, kVariantCount = 4;

struct MeshProgram {
  GLuint id = 0;
  GLint viewProj = -1, model = -1, normalMat = -1, lightViewProj = -1, color = -1, toLight = -1,
        lightColor = -1, ambient = -1, cameraPos = -1, horizon = -1, fogDistance = -1;
};

// Sky grid resolution: fine enough that the per-vertex gradient reads as smooth.
constexpr int kSkyColumns = 24, kSkyRows = 24;
constexpr float kSunQuadDegrees = 7.0f;  // the disc has faded out well inside this

// What the shadow map was last drawn from; the same casters under the same light reuse it.
struct ShadowCaster {
  Primitive kind;
  glm::mat4 world;
  bool operator==(const ShadowCaster& o) const { return kind == o.kind && world == o.world; }
};

bool sameDraw(const MeshDraw& a, const MeshDraw& b) {
  return a.kind == b.kind && a.world == b.world && a.material.color == b.material.color &&
         a.material.texture == b.material.texture;
}

// Everything a scene picture depends on besides the draws.
bool sameSetting(const SceneDrawList& a, const SceneDrawList& b) {
  const Camera &x = a.camera, &y = b.camera;
  return x.position == y.position && x.rotation == y.rotation && x.fovYDegrees == y.fovYDegrees &&
         x.nearPlane == y.nearPlane && x.farPlane == y.farPlane &&
         a.light.direction == b.light.direction && a.light.color == b.light.color &&
         a.light.ambient == b.light.ambient && a.skyColor == b.skyColor &&
         a.horizonColor == b.horizonColor && a.fogDistance == b.fogDistance;
}

}  // namespace

struct Renderer::Impl {
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<GlyphAtlas> atlas;
  MeshProgram meshPrograms[kVariantCount];
  GLuint shadowProgram = 0, skyProgram = 0, sunProgram = 0, copyProgram = 0;
  GLuint uiPrograms[kUiModeCount] = {};
  GLint uiViewport[kUiModeCount] = {};
  GpuMesh meshes[kPrimitiveCount][kMeshDetailCount];
  float pixelsPerUnit = 1.0f;  // on screen at distance 1, this frame
  glm::vec3 eye{0.0f};
  GLuint uiVao = 0, uiVbo = 0, emptyVao = 0, skyVao = 0, skyVbo = 0;
  GLsizei skyVertices = 0;
  std::size_t uiCapacity = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  std::vector<ShadowCaster> shadowCasters, shadowScratch;
  glm::mat4 shadowLightViewProj{0.0f};
  bool shadowValid = false;
  // A scene that did not change since the last frame is not drawn again: its picture is kept
  // in a texture (saved on the second still frame, so moving scenes pay nothing) and copied.
  SceneDrawList lastScene;
  glm::ivec2 lastViewport{0};
  bool lastSceneValid = false;
  bool stillSaved = false;
  bool multisampled = false;  // the window's framebuffer
  GLuint stillFbo = 0, stillTex = 0;
  glm::ivec2 stillSize{0};
  SpriteLayout sprites;
  std::vector<std::uint32_t> textures;  // index = TextureId - 1
  std::vector<std::uint32_t> opaque;    // draw indices, sorted for cheap early depth rejection
  std::vector<std::pair<float, std::uint32_t>> sortKeys;
  std::vector<std::uint32_t> blended;
  UiBatcher batcher;
  glm::ivec2 viewport{1, 1};
  RenderStats stats;
  bool timePasses = false;
  std::chrono::steady_clock::time_point passStart;

  struct {
    GLint lightViewProj, model;
  } shadowU{};
  struct {
    GLint invViewProj, cameraPos, sky, horizon, gradient, toLight, lightColor;
  } sky{};
  struct {
    GLint corners, invViewProj, cameraPos, viewport, toLight, lightColor;
  } sun{};

  void beginPass() {
    if (!timePasses) return;
    glFinish();
    passStart = std::chrono::steady_clock::now();
  }
  void endPass(double& ms) {
    if (!timePasses) return;
    glFinish();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - passStart)
              .count();
  }

  ~Impl() {
    for (auto& kind : meshes)
      for (GpuMesh& m : kind) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
      }
    glDeleteBuffers(1, &uiVbo);
    glDeleteBuffers(1, &skyVbo);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteVertexArrays(1, &skyVao);
    glDeleteVertexArrays(1, &emptyVao);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (stillFbo) glDeleteFramebuffers(1, &stillFbo);
    if (stillTex) glDeleteTextures(1, &stillTex);
    if (sprites.texture) glDeleteTextures(1, &sprites.texture);
    for (GLuint t : textures)
      if (t) glDeleteTextures(1, &t);
    for (const MeshProgram& p : meshPrograms)
      if (p.id) glDeleteProgram(p.id);
    for (GLuint p : {shadowProgram, skyProgram, sunProgram, copyProgram})
      if (p) glDeleteProgram(p);
    for (GLuint p : uiPrograms)
      if (p) glDeleteProgram(p);
    atlas.reset();
  }

  bool init(const RendererOptions& o);
  bool makeMeshPrograms();
  bool makeUiPrograms();
  void uploadMeshes();
  void uploadSkyGrid();
  bool makeShadowMap(int size);
  GLuint textureOf(const MeshDraw& d) const {
    return (d.material.texture && d.material.texture <= textures.size())
               ? textures[d.material.texture - 1]
               : 0;
  }
  bool shadowsUpToDate(const SceneDrawList& s, const glm::mat4& lightViewProj);
  void drawShadowCasters(const SceneDrawList& s);
  void sortDraws(const SceneDrawList& s);
  void drawMesh(const MeshDraw& d, int& current, bool shadows);
  void drawSky(const SceneDrawList& s, const glm::mat4& viewProj, const glm::vec3& toLight);
  void drawSceneNow(const SceneDrawList& s);
  bool sameAsLastScene(const SceneDrawList& s) const;
  void rememberScene(const SceneDrawList& s);
  bool saveStill();
  void drawStill();
};

bool Renderer::Impl::sameAsLastScene(const SceneDrawList& s) const {
  if (!lastSceneValid || viewport != lastViewport || !sameSetting(s, lastScene) ||
      s.draws.size() != lastScene.draws.size())
    return false;
  for (std::size_t i = 0; i < s.draws.size(); ++i)
    if (!sameDraw(s.draws[i], lastScene.draws[i])) return false;
  return true;
}

void Renderer::Impl::rememberScene(const SceneDrawList& s) {
  lastScene.camera = s.camera;
  lastScene.light = s.light;
  lastScene.skyColor = s.skyColor;
  lastScene.horizonColor = s.horizonColor;
  lastScene.fogDistance = s.fogDistance;
  lastScene.draws.assign(s.draws.begin(), s.draws.end());  // grows only with the scene
  lastViewport = viewport;
  lastSceneValid = true;
}

// Copies the frame's scene (drawn just now) into the still texture; false when that cannot be
// had (the scene is then simply drawn every frame).
bool Renderer::Impl::saveStill() {
  if (stillSize != viewport) {
    if (!stillTex) glGenTextures(1, &stillTex);
    if (!stillFbo) glGenFramebuffers(1, &stillFbo);
    glBindTexture(GL_TEXTURE_2D, stillTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport.x, viewport.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, stillFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stillTex, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      Log::warning("renderer: no framebuffer for the still scene; it is drawn every frame");
      return false;
    }
    stillSize = viewport;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stillFbo);
  glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

void Renderer::Impl::drawStill() {
  if (!multisampled) {
    // A plain copy: the cheapest way into a single-sampled window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // Blits cannot write a multisampled window; a full-screen copy can.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(copyProgram);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, stillTex);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glBindVertexArray(0);
}

bool Renderer::Impl::makeMeshPrograms() {
  for (int v = 0; v < kVariantCount; ++v) {
    std::string fs = "#version 330 core\n";
    if (v & kVariantShadow) fs += "#define SHADOW 1\n";
    if (v & kVariantTexture) fs += "#define TEXTURED 1\n";
    fs += kMeshFs;
    MeshProgram& p = meshPrograms[v];
    p.id = compileProgram("mesh", kMeshVs, fs.c_str());
    if (!p.id) return false;
    p.viewProj = uniform(p.id, "uViewProj");
    p.model = uniform(p.id, "uModel");
    p.normalMat = uniform(p.id, "uNormalMat");
    p.lightViewProj = uniform(p.id, "uLightViewProj");
    p.color = uniform(p.id, "uColor");
    p.toLight = uniform(p.id, "uToLight");
    p.lightColor = uniform(p.id, "uLightColor");
    p.ambient = uniform(p.id, "uAmbient");
    p.cameraPos = uniform(p.id, "uCameraPos");
    p.horizon = uniform(p.id, "uHorizon");
    p.fogDistance = uniform(p.id, "uFogDistance");
    glUseProgram(p.id);
    glUniform1i(uniform(p.id, "uTex"), 0);
    glUniform1i(uniform(p.id, "uShadow"), 1);
  }
  glUseProgram(0);
  return true;
}

bool Renderer::Impl::makeUiPrograms() {
  for (int mode = 0; mode < kUiModeCount; ++mode) {
    const std::string fs = "#version 330 core\n#define MODE " + std::to_string(mode) + "\n" + kUiFs;
    const GLuint p = compileProgram("ui", kUiVs, fs.c_str());
    if (!p) return false;
    uiPrograms[mode] = p;
    uiViewport[mode] = uniform(p, "uViewport");
    glUseProgram(p);
    glUniform1i(uniform(p, "uFont"), 0);
    glUniform1i(uniform(p, "uImage"), 1);
  }
  glUseProgram(0);
  return true;
}

bool Renderer::Impl::init(const RendererOptions& o) {
  fonts = FontSet::load(o.regularFont.empty() ? kDefaultRegularFont : o.regularFont,
                        o.boldFont.empty() ? kDefaultBoldFont : o.boldFont);
  if (!fonts) return false;
  shadowProgram = compileProgram("shadow", kShadowVs, kShadowFs);
  skyProgram = compileProgram("sky", kSkyVs, kSkyFs);
  sunProgram = compileProgram("sun", kSunVs, kSunFs);
  copyProgram = compileProgram("copy", kCopyVs, kCopyFs);
  if (!makeMeshPrograms() || !makeUiPrograms() || !shadowProgram || !skyProgram || !sunProgram ||
      !copyProgram)
    return false;

  shadowU = {uniform(shadowProgram, "uLightViewProj"), uniform(shadowProgram, "uModel")};
  sky = {uniform(skyProgram, "uInvViewProj"), uniform(skyProgram, "uCameraPos"),
         uniform(skyProgram, "uSky"),         uniform(skyProgram, "uHorizon"),
         uniform(skyProgram, "uGradient"),    uniform(skyProgram, "uToLight"),
         uniform(skyProgram, "uLightColor")};
  sun = {uniform(sunProgram, "uCorners"),   uniform(sunProgram, "uInvViewProj"),
         uniform(sunProgram, "uCameraPos"), uniform(sunProgram, "uViewport"),
         uniform(sunProgram, "uToLight"),   uniform(sunProgram, "uLightColor")};
  glUseProgram(copyProgram);
  glUniform1i(uniform(copyProgram, "uImage"), 0);
  glUseProgram(0);

  uploadMeshes();
  uploadSkyGrid();
  GLint sampleBuffers = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  multisampled = sampleBuffers > 0;

  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto attrib = [&](GLuint loc, GLint n, GLenum type, GLboolean norm, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, norm, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
  attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
  attrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
  attrib(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, border));
  attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, p0));
  attrib(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, p1));
  glBindVertexArray(0);

  atlas = std::make_unique<GlyphAtlas>(*fonts);

  const SpriteSheet sheet = drawSpriteSheet(std::clamp(o.spriteCell, 16, 512));
  GLuint st = 0;
  glGenTextures(1, &st);
  glBindTexture(GL_TEXTURE_2D, st);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheet.width, sheet.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sheet.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  sprites = {st, sheet.cell, sheet.columns, sheet.width, sheet.height};

  if (o.shadowMapSize > 0 && !makeShadowMap(std::clamp(o.shadowMapSize, 256, 8192)))
    Log::warning("renderer: sun shadows are off (no depth framebuffer)");

  textures.reserve(64);
  opaque.reserve(256);
  sortKeys.reserve(256);
  blended.reserve(256);
  shadowCasters.reserve(256);
  shadowScratch.reserve(256);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    Log::error("renderer: OpenGL error " + std::to_string(e) + " while starting");
    return false;
  }
  return true;
}

void Renderer::Impl::uploadMeshes() {
  for (int i = 0; i < kPrimitiveCount * kMeshDetailCount; ++i) {
    const int k = i / kMeshDetailCount, detail = i % kMeshDetailCount;
    const MeshData d = buildPrimitive(static_cast<Primitive>(k), static_cast<MeshDetail>(detail));
    GpuMesh& m = meshes[k][detail];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
                 d.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    m.count = static_cast<GLsizei>(d.indices.size());
  }
  glBindVertexArray(0);
}

void Renderer::Impl::uploadSkyGrid() {
  std::vector<float> v;
  v.reserve(static_cast<std::size_t>(kSkyColumns * kSkyRows * 12));
  auto at = [](int i, int n) {
    return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
  };
  for (int r = 0; r < kSkyRows; ++r)
    for (int c = 0; c < kSkyColumns; ++c) {
      const float x0 = at(c, kSkyColumns), x1 = at(c + 1, kSkyColumns);
      const float y0 = at(r, kSkyRows), y1 = at(r + 1, kSkyRows);
      for (float f : {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1}) v.push_back(f);
    }
  skyVertices = static_cast<GLsizei>(v.size() / 2);
  glGenVertexArrays(1, &skyVao);
  glGenBuffers(1, &skyVbo);
  glBindVertexArray(skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

bool Renderer::Impl::makeShadowMap(int size) {
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map everything is lit: the border reads as the far plane.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTex);
    shadowFbo = shadowTex = 0;
    return false;
  }
  shadowSize = size;
  return true;
}

// The tessellation for a draw whose largest extent covers `pixels` on screen (or in the map).
static const GpuMesh& meshFor(const GpuMesh (&levels)[kMeshDetailCount], const glm::mat4& world,
                              float pixelsAtOne, const glm::vec3* eye) {
  const float size = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                               glm::length(glm::vec3(world[2]))});
  const float distance =
      eye ? std::max(glm::length(glm::vec3(world[3]) - *eye) - size, 0.05f) : 1.0f;
  const float pixels = size * pixelsAtOne / distance;
  if (pixels > 120.0f) return levels[static_cast<int>(MeshDetail::High)];
  if (pixels > 32.0f) return levels[static_cast<int>(MeshDetail::Medium)];
  return levels[static_cast<int>(MeshDetail::Low)];
}

// Faint glass casts no shadow, and neither does a plane spanning the whole shadowed square (the
// ground: nothing lies under it, and it would fill the map at full cost).
constexpr float kShadowHalf = 28.0f, kShadowDepth = 160.0f;

static bool castsShadow(const MeshDraw& d) {
  const auto k = static_cast<int>(d.kind);
  if (k < 0 || k >= kPrimitiveCount || d.material.color.a < 0.5f) return false;
  if (d.kind == Primitive::Plane) {
    constexpr float kPlaneSize = 10.0f;
    const float spanX = glm::length(glm::vec3(d.world[0])) * kPlaneSize;
    const float spanZ = glm::length(glm::vec3(d.world[2])) * kPlaneSize;
    if (std::min(spanX, spanZ) >= 2.0f * kShadowHalf) return false;
  }
  return true;
}

bool Renderer::Impl::shadowsUpToDate(const SceneDrawList& s, const glm::mat4& lightViewProj) {
  shadowScratch.clear();
  for (const MeshDraw& d : s.draws)
    if (castsShadow(d)) shadowScratch.push_back({d.kind, d.world});
  const bool same =
      shadowValid && lightViewProj == shadowLightViewProj && shadowScratch == shadowCasters;
  if (!same) {
    shadowCasters.swap(shadowScratch);
    shadowLightViewProj = lightViewProj;
    shadowValid = true;
  }
  return same;
}

void Renderer::Impl::drawShadowCasters(const SceneDrawList& s) {
  for (const MeshDraw& d : s.draws) {
    if (!castsShadow(d)) continue;
    const auto k = static_cast<int>(d.kind);
    glUniformMatrix4fv(shadowU.model, 1, GL_FALSE, glm::value_ptr(d.world));
    const GpuMesh& mesh =
        meshFor(meshes[k], d.world, static_cast<float>(shadowSize) / (2.0f * kShadowHalf), nullptr);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.shadowDraws;
  }
}

// Opaque draws grouped by program, then nearest first so hidden surfaces fail the depth test
// before shading; planes (the ground under everything) go last among them. Blended draws keep
// the scene's order.
void Renderer::Impl::sortDraws(const SceneDrawList& s) {
  opaque.clear();
  blended.clear();
  sortKeys.clear();
  const glm::vec3 eye = s.camera.position;
  for (std::uint32_t i = 0; i < s.draws.size(); ++i) {
    const MeshDraw& d = s.draws[i];
    const auto k = static_cast<int>(d.kind);
    if (k < 0 || k >= kPrimitiveCount) continue;
    if (d.material.color.a < 1.0f) {
      blended.push_back(i);
      continue;
    }
    const glm::vec3 centre(d.world[3]);
    float key = glm::length(centre - eye);
    if (d.kind == Primitive::Plane) key += 1e6f;
    if (textureOf(d)) key += 1e7f;
    sortKeys.push_back({key, i});
  }
  std::sort(sortKeys.begin(), sortKeys.end());
  for (const auto& k : sortKeys) opaque.push_back(k.second);
}

void Renderer::Impl::drawMesh(const MeshDraw& d, int& current, bool shadows) {
  const GLuint tex = textureOf(d);
  const int variant = (shadows ? kVariantShadow : 0) | (tex ? kVariantTexture : 0);
  const MeshProgram& p = meshPrograms[variant];
  if (variant != current) {
    glUseProgram(p.id);
    current = variant;
  }
  const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(d.world));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.world));
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  glUniform4fv(p.color, 1, glm::value_ptr(d.material.color));
  if (tex) glBindTexture(GL_TEXTURE_2D, tex);
  const auto k = static_cast<int>(d.kind);
  const GpuMesh& mesh = meshFor(meshes[k], d.world, pixelsPerUnit, &eye);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  ++stats.meshDraws;
}

void Renderer::Impl::drawSky(const SceneDrawList& s, const glm::mat4& viewProj,
                             const glm::vec3& toLight) {
  const Camera& cam = s.camera;
  const glm::mat4 invViewProj = glm::inverse(viewProj);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram);
  glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(sky.cameraPos, 1, glm::value_ptr(cam.position));
  glUniform3fv(sky.sky, 1, glm::value_ptr(glm::vec3(s.skyColor)));
  glUniform3fv(sky.horizon, 1, glm::value_ptr(glm::vec3(s.horizonColor)));
  glUniform1i(sky.gradient, s.horizonColor.a > 0.0f ? 1 : 0);
  glUniform3fv(sky.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(sky.lightColor, 1, glm::value_ptr(s.light.color));
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, skyVertices);
  ++stats.drawCalls;

  // The sun disc, added on a quad facing the camera, when the sun is ahead.
  const glm::vec3 forward = glm::normalize(cam.rotation) * glm::vec3(0, 0, -1);
  if (glm::dot(forward, toLight) <= 0.0f) return;
  const glm::vec3 up0 = std::fabs(toLight.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(toLight, up0));
  const glm::vec3 up = glm::cross(right, toLight);
  const float d = std::max(cam.nearPlane, 0.001f) * 4.0f;  // any distance: only directions count
  const float half = d * std::tan(glm::radians(kSunQuadDegrees));
  const glm::vec3 c = cam.position + toLight * d;
  glm::vec4 corners[4];
  const float sx[4] = {-1, 1, -1, 1}, sy[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    corners[i] = viewProj * glm::vec4(c + (right * sx[i] + up * sy[i]) * half, 1.0f);
    if (corners[i].w <= 1e-6f) return;  // straddles the camera plane: the sun is off screen anyway
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glUseProgram(sunProgram);
  glUniform4fv(sun.corners, 4, glm::value_ptr(corners[0]));
  glUniformMatrix4fv(sun.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(sun.cameraPos, 1, glm::value_ptr(cam.position));
  glUniform2f(sun.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  glUniform3fv(sun.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(sun.lightColor, 1, glm::value_ptr(s.light.color));
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats.drawCalls;
  glDisable(GL_BLEND);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options) {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->impl_->init(options)) {
    Log::error("renderer: cannot start");
    return nullptr;
  }
  return r;
}

void Renderer::beginFrame(glm::ivec2 size) {
  Impl& m = *impl_;
  m.viewport = glm::max(size, glm::ivec2(1));
  m.stats.drawCalls = m.stats.meshDraws = m.stats.shadowDraws = m.stats.uiVertices = 0;
  m.stats.shadowMs = m.stats.skyMs = m.stats.meshMs = m.stats.uiMs = 0;
  m.atlas->recycleIfFull();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m.viewport.x, m.viewport.y);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::drawScene(const SceneDrawList& s) {
  Impl& m = *impl_;
  m.stats.sceneFromStill = false;
  if (m.sameAsLastScene(s)) {
    if (m.stillSaved) {
      m.beginPass();
      m.drawStill();
      m.stats.sceneFromStill = true;
      m.endPass(m.stats.meshMs);
      return;
    }
    m.drawSceneNow(s);
    m.stillSaved = m.saveStill();
    return;
  }
  m.stillSaved = false;
  m.rememberScene(s);
  m.drawSceneNow(s);
}

void Renderer::Impl::drawSceneNow(const SceneDrawList& s) {
  Impl& m = *this;
  const float aspect = static_cast<float>(m.viewport.x) / static_cast<float>(m.viewport.y);
  const Camera& cam = s.camera;
  const float nearPlane = std::max(cam.nearPlane, 0.001f);
  const float farPlane = std::max(cam.farPlane, nearPlane * 2.0f);
  const glm::mat4 proj = glm::perspective(glm::radians(std::clamp(cam.fovYDegrees, 1.0f, 170.0f)),
                                          aspect, nearPlane, farPlane);
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), cam.position) *
                                      glm::mat4_cast(glm::normalize(cam.rotation)));
  const glm::mat4 viewProj = proj * view;
  glm::vec3 toLight = -s.light.direction;
  toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);

  // Sun shadows cover a square around the point a little ahead of the camera, snapped to whole
  // shadow texels so they do not shimmer as the camera moves. A still scene keeps its map.
  glm::mat4 lightViewProj(1.0f);
  const bool shadows = m.shadowFbo != 0 && !s.draws.empty();
  if (shadows) {
    constexpr float kHalf = kShadowHalf, kDepth = kShadowDepth;
    const glm::vec3 forward = glm::normalize(cam.rotation) * glm::vec3(0, 0, -1);
    glm::vec3 center = cam.position + forward * (kHalf * 0.6f);
    const glm::vec3 up = std::fabs(toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -toLight, up);
    glm::vec4 lc = lightView * glm::vec4(center, 1.0f);
    const float texel = 2.0f * kHalf / static_cast<float>(m.shadowSize);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    center = glm::vec3(glm::inverse(lightView) * lc);
    const glm::mat4 lv = glm::lookAt(center + toLight * (kDepth * 0.5f), center, up);
    lightViewProj = glm::ortho(-kHalf, kHalf, -kHalf, kHalf, 0.0f, kDepth) * lv;

    if (!m.shadowsUpToDate(s, lightViewProj)) {
      m.beginPass();
      glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
      glViewport(0, 0, m.shadowSize, m.shadowSize);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
      glDisable(GL_CULL_FACE);
      glUseProgram(m.shadowProgram);
      glUniformMatrix4fv(m.shadowU.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
      m.drawShadowCasters(s);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, m.viewport.x, m.viewport.y);
      m.endPass(m.stats.shadowMs);
    }
  }

  m.sortDraws(s);
  m.eye = cam.position;
  m.pixelsPerUnit = static_cast<float>(m.viewport.y) * 0.5f /
                    std::tan(glm::radians(std::clamp(cam.fovYDegrees, 1.0f, 170.0f)) * 0.5f);
  m.beginPass();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  const glm::vec3 horizon =
      s.horizonColor.a > 0.0f ? glm::vec3(s.horizonColor) : glm::vec3(s.skyColor);
  const float fog = s.fogDistance > 0.0f ? 1.0f / s.fogDistance : 0.0f;
  for (const MeshProgram& p : m.meshPrograms) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3fv(p.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(s.light.color));
    glUniform3fv(p.ambient, 1, glm::value_ptr(s.light.ambient));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(cam.position));
    glUniform3fv(p.horizon, 1, glm::value_ptr(horizon));
    glUniform1f(p.fogDistance, fog);
  }
  int current = -1;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? m.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);
  for (std::uint32_t i : m.opaque) m.drawMesh(s.draws[i], current, shadows);
  m.endPass(m.stats.meshMs);

  // Sky where no opaque mesh is.
  m.beginPass();
  m.drawSky(s, viewProj, toLight);
  m.endPass(m.stats.skyMs);

  if (!m.blended.empty()) {
    m.beginPass();
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    current = -1;
    for (std::uint32_t i : m.blended) m.drawMesh(s.draws[i], current, shadows);
    glDisable(GL_BLEND);
    m.endPass(m.stats.meshMs);
  }

  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void Renderer::drawUi(const UiDrawList& ui) {
  Impl& m = *impl_;
  m.batcher.build(ui, *m.atlas, m.sprites, m.textures);
  m.atlas->upload();
  const auto& verts = m.batcher.vertices();
  m.stats.uiVertices += static_cast<int>(verts.size());
  m.stats.cachedGlyphs = m.atlas->cachedGlyphs();
  if (verts.empty()) return;

  m.beginPass();
  glBindVertexArray(m.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
  const std::size_t bytes = verts.size() * sizeof(UiVertex);
  if (bytes > m.uiCapacity) {
    m.uiCapacity = std::max(bytes, m.uiCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.uiCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::vec2 vp(static_cast<float>(m.viewport.x), static_cast<float>(m.viewport.y));
  for (int mode = 0; mode < kUiModeCount; ++mode) {
    glUseProgram(m.uiPrograms[mode]);
    glUniform2f(m.uiViewport[mode], vp.x, vp.y);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m.atlas->texture());
  const auto& batches = m.batcher.batches();
  std::uint32_t boundBatch = UINT32_MAX;
  int program = -1;
  for (const UiRun& r : m.batcher.runs()) {
    if (r.vertexCount == 0) continue;
    if (r.batch != boundBatch) {
      const UiBatch& b = batches[r.batch];
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, b.imageTexture ? b.imageTexture : m.sprites.texture);
      boundBatch = r.batch;
    }
    if (static_cast<int>(r.mode) != program) {
      program = static_cast<int>(r.mode);
      glUseProgram(m.uiPrograms[program]);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.firstVertex),
                 static_cast<GLsizei>(r.vertexCount));
    ++m.stats.drawCalls;
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  m.endPass(m.stats.uiMs);
}

glm::vec2 Renderer::measureText(std::string_view utf8, float size, FontWeight weight) const {
  return impl_->fonts->measure(utf8, size, weight);
}

const FontSet& Renderer::fonts() const { return *impl_->fonts; }

TextureId Renderer::createTexture(int width, int height, const std::uint8_t* rgba,
                                  const TextureOptions& options) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !rgba) {
    Log::error("renderer: cannot make a texture of " + std::to_string(width) + "x" +
               std::to_string(height));
    return 0;
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (options.anisotropic && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &t);
    Log::error("renderer: the driver refused a texture of " + std::to_string(width) + "x" +
               std::to_string(height));
    return 0;
  }
  impl_->textures.push_back(t);
  return static_cast<TextureId>(impl_->textures.size());
}

void Renderer::destroyTexture(TextureId id) {
  auto& list = impl_->textures;
  if (id == 0 || id > list.size() || list[id - 1] == 0) {
    Log::warning("renderer: destroyTexture of unknown texture " + std::to_string(id));
    return;
  }
  glDeleteTextures(1, &list[id - 1]);
  list[id - 1] = 0;  // ids are never reused, so a stale id draws nothing instead of the wrong image
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
  size = impl_->viewport;
  const auto row = static_cast<std::size_t>(size.x) * 4;
  rgba.resize(row * static_cast<std::size_t>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    Log::error("renderer: reading the frame failed with OpenGL error " + std::to_string(e));
    return false;
  }
  // GL rows run bottom-up; images run top-down. The screen is opaque whatever alpha says.
  std::vector<std::uint8_t> tmp(row);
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
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
    Log::error("renderer: cannot write screenshot " + path);
    return false;
  }
  return true;
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::setPassTiming(bool on) { impl_->timePasses = on; }

}  // namespace pk
