#include <epoxy/gl.h>

#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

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

constexpr const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform sampler2DShadow uShadow;
uniform int uHasShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform float uFogDistance;
out vec4 frag;

float sunVisibility(vec3 n) {
  if (uHasShadow == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = mix(0.0025, 0.0006, clamp(dot(n, uToLight), 0.0, 1.0));
  vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
  float s = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      s += texture(uShadow, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - bias));
  return s / 9.0;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = uColor;
  if (uHasTex != 0) albedo *= texture(uTex, vUv);
  vec3 v = normalize(uCameraPos - vWorld);
  float ndl = max(dot(n, uToLight), 0.0);
  float sun = sunVisibility(n);
  // Hemisphere ambient: full from the sky above, less from the ground below.
  vec3 ambient = uAmbient * mix(0.6, 1.0, n.y * 0.5 + 0.5);
  vec3 color = albedo.rgb * (ambient + uLightColor * ndl * sun * 0.62);
  vec3 h = normalize(uToLight + v);
  color += uLightColor * pow(max(dot(n, h), 0.0), 40.0) * 0.18 * sun;
  color += uHorizon * pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
  if (uFogDistance > 0.0) {
    float f = clamp(length(vWorld - uCameraPos) / uFogDistance, 0.0, 1.0);
    color = mix(color, uHorizon, f * f);
  }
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

constexpr const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform int uGradient;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 frag;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 c = uSky;
  if (uGradient != 0) {
    float t = dir.y;
    c = t >= 0.0 ? mix(uHorizon, uSky, pow(t, 0.55)) : mix(uHorizon, uHorizon * 0.9, clamp(-t * 6.0, 0.0, 1.0));
  }
  float sun = max(dot(dir, uToLight), 0.0);
  c += uLightColor * (pow(sun, 900.0) * 0.9 + pow(sun, 12.0) * 0.18);
  frag = vec4(c, 1.0);
}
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

constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vBorder;
in vec4 vP0;
in vec4 vP1;
uniform sampler2D uFont;
uniform sampler2D uImage;
out vec4 frag;
void main() {
  float mode = vP1.w;
  if (mode < 0.5) {
    float r = vP1.x;
    vec2 q = abs(vP0.xy) - vP0.zw + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float aa = clamp(fwidth(d), 0.5, 2.0);
    float soft = vP1.z;
    float cover = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d / aa, 0.0, 1.0);
    vec4 c = vColor;
    if (vP1.y > 0.0) c = mix(vBorder, vColor, clamp(0.5 - (d + vP1.y) / aa, 0.0, 1.0));
    frag = vec4(c.rgb, c.a * cover);
  } else if (mode < 1.5) {
    frag = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
  } else {
    if (vP0.w > 0.5) {
      float a = atan(vP0.x, vP0.y);  // 0 at the top, growing clockwise
      if (a < 0.0) a += 6.28318531;
      if (a > vP0.z * 6.28318531) discard;
    }
    frag = texture(uImage, vUv) * vColor;
  }
}
)";

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
};

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

struct Renderer::Impl {
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<GlyphAtlas> atlas;
  GLuint meshProgram = 0, shadowProgram = 0, skyProgram = 0, uiProgram = 0;
  GpuMesh meshes[kPrimitiveCount];
  GLuint uiVao = 0, uiVbo = 0, emptyVao = 0;
  std::size_t uiCapacity = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  SpriteLayout sprites;
  std::vector<std::uint32_t> textures;  // index = TextureId - 1
  std::vector<const MeshDraw*> blended;
  UiBatcher batcher;
  glm::ivec2 viewport{1, 1};
  RenderStats stats;

  struct {
    GLint viewProj, model, normalMat, lightViewProj, color, tex, hasTex, shadow, hasShadow, toLight,
        lightColor, ambient, cameraPos, horizon, fogDistance;
  } mesh{};
  struct {
    GLint lightViewProj, model;
  } shadowU{};
  struct {
    GLint invViewProj, cameraPos, sky, horizon, gradient, toLight, lightColor;
  } sky{};
  GLint uiViewport = -1;

  ~Impl() {
    for (GpuMesh& m : meshes) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
      glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteVertexArrays(1, &emptyVao);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (sprites.texture) glDeleteTextures(1, &sprites.texture);
    for (GLuint t : textures)
      if (t) glDeleteTextures(1, &t);
    for (GLuint p : {meshProgram, shadowProgram, skyProgram, uiProgram})
      if (p) glDeleteProgram(p);
    atlas.reset();
  }

  bool init(const RendererOptions& o);
  void uploadMeshes();
  bool makeShadowMap(int size);
  void drawMeshes(const SceneDrawList& s, bool shadowPass);
};

bool Renderer::Impl::init(const RendererOptions& o) {
  fonts = FontSet::load(o.regularFont.empty() ? kDefaultRegularFont : o.regularFont,
                        o.boldFont.empty() ? kDefaultBoldFont : o.boldFont);
  if (!fonts) return false;
  meshProgram = compileProgram("mesh", kMeshVs, kMeshFs);
  shadowProgram = compileProgram("shadow", kShadowVs, kShadowFs);
  skyProgram = compileProgram("sky", kSkyVs, kSkyFs);
  uiProgram = compileProgram("ui", kUiVs, kUiFs);
  if (!meshProgram || !shadowProgram || !skyProgram || !uiProgram) return false;

  mesh = {uniform(meshProgram, "uViewProj"), uniform(meshProgram, "uModel"), uniform(meshProgram, "uNormalMat"),
          uniform(meshProgram, "uLightViewProj"), uniform(meshProgram, "uColor"), uniform(meshProgram, "uTex"),
          uniform(meshProgram, "uHasTex"), uniform(meshProgram, "uShadow"), uniform(meshProgram, "uHasShadow"),
          uniform(meshProgram, "uToLight"), uniform(meshProgram, "uLightColor"), uniform(meshProgram, "uAmbient"),
          uniform(meshProgram, "uCameraPos"), uniform(meshProgram, "uHorizon"), uniform(meshProgram, "uFogDistance")};
  shadowU = {uniform(shadowProgram, "uLightViewProj"), uniform(shadowProgram, "uModel")};
  sky = {uniform(skyProgram, "uInvViewProj"), uniform(skyProgram, "uCameraPos"), uniform(skyProgram, "uSky"),
         uniform(skyProgram, "uHorizon"), uniform(skyProgram, "uGradient"), uniform(skyProgram, "uToLight"),
         uniform(skyProgram, "uLightColor")};
  uiViewport = uniform(uiProgram, "uViewport");
  glUseProgram(uiProgram);
  glUniform1i(uniform(uiProgram, "uFont"), 0);
  glUniform1i(uniform(uiProgram, "uImage"), 1);
  glUseProgram(meshProgram);
  glUniform1i(mesh.tex, 0);
  glUniform1i(mesh.shadow, 1);
  glUseProgram(0);

  uploadMeshes();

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
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheet.width, sheet.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, sheet.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  sprites = {st, sheet.cell, sheet.columns, sheet.width, sheet.height};

  if (o.shadowMapSize > 0 && !makeShadowMap(std::clamp(o.shadowMapSize, 256, 8192)))
    Log::warning("renderer: sun shadows are off (no depth framebuffer)");

  textures.reserve(64);
  blended.reserve(256);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    Log::error("renderer: OpenGL error " + std::to_string(e) + " while starting");
    return false;
  }
  return true;
}

void Renderer::Impl::uploadMeshes() {
  for (int k = 0; k < kPrimitiveCount; ++k) {
    const MeshData d = buildPrimitive(static_cast<Primitive>(k));
    GpuMesh& m = meshes[k];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    m.count = static_cast<GLsizei>(d.indices.size());
  }
  glBindVertexArray(0);
}

bool Renderer::Impl::makeShadowMap(int size) {
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

void Renderer::Impl::drawMeshes(const SceneDrawList& s, bool shadowPass) {
  blended.clear();
  for (const MeshDraw& d : s.draws) {
    const auto k = static_cast<int>(d.kind);
    if (k < 0 || k >= kPrimitiveCount) continue;
    if (shadowPass) {
      if (d.material.color.a < 0.5f) continue;  // faint glass casts no shadow
      glUniformMatrix4fv(shadowU.model, 1, GL_FALSE, glm::value_ptr(d.world));
    } else {
      if (d.material.color.a < 1.0f) {
        blended.push_back(&d);
        continue;
      }
    }
    if (!shadowPass) {
      const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(d.world));
      glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(d.world));
      glUniformMatrix3fv(mesh.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
      glUniform4fv(mesh.color, 1, glm::value_ptr(d.material.color));
      const GLuint tex = (d.material.texture && d.material.texture <= textures.size()) ? textures[d.material.texture - 1] : 0;
      glUniform1i(mesh.hasTex, tex ? 1 : 0);
      if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
      }
    }
    glBindVertexArray(meshes[k].vao);
    glDrawElements(GL_TRIANGLES, meshes[k].count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshDraws;
  }
  if (shadowPass || blended.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const MeshDraw* d : blended) {
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(d->world));
    glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(d->world));
    glUniformMatrix3fv(mesh.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4fv(mesh.color, 1, glm::value_ptr(d->material.color));
    const GLuint tex = (d->material.texture && d->material.texture <= textures.size()) ? textures[d->material.texture - 1] : 0;
    glUniform1i(mesh.hasTex, tex ? 1 : 0);
    if (tex) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex);
    }
    const auto k = static_cast<int>(d->kind);
    glBindVertexArray(meshes[k].vao);
    glDrawElements(GL_TRIANGLES, meshes[k].count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshDraws;
  }
  glDepthMask(GL_TRUE);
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
  m.stats.drawCalls = m.stats.meshDraws = m.stats.uiVertices = 0;
  m.atlas->recycleIfFull();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m.viewport.x, m.viewport.y);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::drawScene(const SceneDrawList& s) {
  Impl& m = *impl_;
  const float aspect = static_cast<float>(m.viewport.x) / static_cast<float>(m.viewport.y);
  const Camera& cam = s.camera;
  const float nearPlane = std::max(cam.nearPlane, 0.001f);
  const float farPlane = std::max(cam.farPlane, nearPlane * 2.0f);
  const glm::mat4 proj = glm::perspective(glm::radians(std::clamp(cam.fovYDegrees, 1.0f, 170.0f)), aspect, nearPlane, farPlane);
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), cam.position) * glm::mat4_cast(glm::normalize(cam.rotation)));
  const glm::mat4 viewProj = proj * view;
  glm::vec3 toLight = -s.light.direction;
  toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);

  // Sun shadows cover a square around the point a little ahead of the camera, snapped to whole
  // shadow texels so they do not shimmer as the camera moves.
  glm::mat4 lightViewProj(1.0f);
  const bool shadows = m.shadowFbo != 0 && !s.draws.empty();
  if (shadows) {
    constexpr float kHalf = 28.0f, kDepth = 160.0f;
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

    glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
    glViewport(0, 0, m.shadowSize, m.shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(m.shadowProgram);
    glUniformMatrix4fv(m.shadowU.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    m.drawMeshes(s, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m.viewport.x, m.viewport.y);
  }

  // Sky first, behind everything.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(m.skyProgram);
  const glm::mat4 invViewProj = glm::inverse(viewProj);
  glUniformMatrix4fv(m.sky.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(m.sky.cameraPos, 1, glm::value_ptr(cam.position));
  glUniform3fv(m.sky.sky, 1, glm::value_ptr(glm::vec3(s.skyColor)));
  glUniform3fv(m.sky.horizon, 1, glm::value_ptr(glm::vec3(s.horizonColor)));
  glUniform1i(m.sky.gradient, s.horizonColor.a > 0.0f ? 1 : 0);
  glUniform3fv(m.sky.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(m.sky.lightColor, 1, glm::value_ptr(s.light.color));
  glBindVertexArray(m.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++m.stats.drawCalls;
  glDepthMask(GL_TRUE);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glUseProgram(m.meshProgram);
  glUniformMatrix4fv(m.mesh.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(m.mesh.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3fv(m.mesh.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(m.mesh.lightColor, 1, glm::value_ptr(s.light.color));
  glUniform3fv(m.mesh.ambient, 1, glm::value_ptr(s.light.ambient));
  glUniform3fv(m.mesh.cameraPos, 1, glm::value_ptr(cam.position));
  const glm::vec3 horizon = s.horizonColor.a > 0.0f ? glm::vec3(s.horizonColor) : glm::vec3(s.skyColor);
  glUniform3fv(m.mesh.horizon, 1, glm::value_ptr(horizon));
  glUniform1f(m.mesh.fogDistance, s.fogDistance);
  glUniform1i(m.mesh.hasShadow, shadows ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? m.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);
  m.drawMeshes(s, false);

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
  glUseProgram(m.uiProgram);
  glUniform2f(m.uiViewport, static_cast<float>(m.viewport.x), static_cast<float>(m.viewport.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m.atlas->texture());
  for (const UiBatch& b : m.batcher.batches()) {
    if (b.vertexCount == 0) continue;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, b.imageTexture ? b.imageTexture : m.sprites.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    ++m.stats.drawCalls;
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

glm::vec2 Renderer::measureText(std::string_view utf8, float size, FontWeight weight) const {
  return impl_->fonts->measure(utf8, size, weight);
}

const FontSet& Renderer::fonts() const { return *impl_->fonts; }

TextureId Renderer::createTexture(int width, int height, const std::uint8_t* rgba, const TextureOptions& options) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !rgba) {
    Log::error("renderer: cannot make a texture of " + std::to_string(width) + "x" + std::to_string(height));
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
    Log::error("renderer: the driver refused a texture of " + std::to_string(width) + "x" + std::to_string(height));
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

}  // namespace pk
