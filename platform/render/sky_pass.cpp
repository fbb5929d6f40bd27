/*
 * Draws the background of a frame in two steps: a screen-wide grid for the gradient and glow, then
 * a small blended quad for the sun. The grid is trimmed to the rows that can differ from one flat
 * colour, which works only if the window was cleared to that colour beforehand. It is uploaded
 * once, row by row from the bottom, so a span of rows is one vertex range. The sun's corners are
 * worked out on the CPU for each draw. Depth and culling state is changed and not put back.
 */
#include "platform/render/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"

namespace pk {
namespace {

// Grid resolution: fine enough that the per-vertex gradient reads as smooth.
constexpr int kSkyColumns = 24, kSkyRows = 24;
// This is measured from the centre, so the whole quad spans 14 degrees.
constexpr float kSunQuadDegrees = 7.0f;  // the disc has faded out well inside this
// Below this the gradient (sky.vert) has reached its darkest horizon shade: sin of -9.6 degrees.
constexpr float kGradientFloor = -1.0f / 6.0f;
// Farther than this from the sun its glow adds under half a step of an 8-bit colour.
constexpr float kGlowReachDegrees = 47.0f;

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

bool SkyPass::init() {
  skyProgram_.reset(compileProgram("sky", shaders::skyVert, shaders::skyFrag));
  sunProgram_.reset(compileProgram("sun", shaders::sunVert, shaders::sunFrag));
  if (!skyProgram_ || !sunProgram_) return false;
  const GLuint sky = skyProgram_, sun = sunProgram_;
  // The values fill the struct in its declared order; all are GLint, so a swapped pair would
  // compile and set the wrong uniform.
  sky_ = {uniform(sky, "uInvViewProj"), uniform(sky, "uCameraPos"), uniform(sky, "uSky"),
          uniform(sky, "uHorizon"),     uniform(sky, "uGradient"),  uniform(sky, "uToLight"),
          uniform(sky, "uLightColor")};
  sun_ = {uniform(sun, "uCorners"),  uniform(sun, "uInvViewProj"), uniform(sun, "uCameraPos"),
          uniform(sun, "uViewport"), uniform(sun, "uToLight"),     uniform(sun, "uLightColor")};
  // Core profiles refuse to draw with no vertex array bound, even when the corners come from
  // uniforms and no attribute is read.
  emptyVao_.reset(genVertexArray());
  uploadGrid();
  return true;
}

void SkyPass::uploadGrid() {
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
  gridVao_.reset(genVertexArray());
  gridVbo_.reset(genBuffer());
  glBindVertexArray(gridVao_);
  glBindBuffer(GL_ARRAY_BUFFER, gridVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

glm::vec3 SkyPass::lowColor(const SceneDrawList& s) {
  // rowsToDraw and draw test the same alpha; the three must agree, or the cleared area and the
  // drawn rows would show different colours.
  return s.horizonColor.a > 0.0f ? glm::vec3(s.horizonColor) * 0.9f : glm::vec3(s.skyColor);
}

glm::ivec2 SkyPass::rowsToDraw(const SceneDrawList& s, const glm::mat4& invViewProj,
                               const glm::vec3& toLight) const {
  // Directions whose height (the y of the unit direction) is below `floor` show lowColor.
  const float sunDegrees = glm::degrees(std::asin(std::clamp(toLight.y, -1.0f, 1.0f)));
  // With the sun 30 degrees up, the glow reaches down to -17 degrees, a height of -0.292. That is
  // below the gradient's -0.167 and so wins, giving -0.312 after the margin. The cap at -90 stops
  // the sine from rising again for a sun far below the horizon.
  float floor = std::sin(glm::radians(std::max(sunDegrees - kGlowReachDegrees, -90.0f)));
  if (s.horizonColor.a > 0.0f) floor = std::min(floor, kGradientFloor);
  floor -= 0.02f;  // a margin for the rows' straight edges
  auto at = [](int i, int n) {
    return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
  };
  // A row is needed when any of its vertices looks above the floor.
  bool lineAbove[kSkyRows + 1];
  for (int r = 0; r <= kSkyRows; ++r) {
    lineAbove[r] = false;
    for (int c = 0; c <= kSkyColumns && !lineAbove[r]; ++c) {
      // Unprojects a point on the far plane; its offset from the camera is the view direction
      // through that vertex.
      const glm::vec4 far = invViewProj * glm::vec4(at(c, kSkyColumns), at(r, kSkyRows), 1, 1);
      const glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - s.camera.position);
      lineAbove[r] = dir.y >= floor;
    }
  }
  // The result is one unbroken span from the first needed row to the last, including any unneeded
  // rows between. With none needed, first stays 24 and end 0, which becomes the empty pair.
  int first = kSkyRows, end = 0;
  for (int r = 0; r < kSkyRows; ++r)
    if (lineAbove[r] || lineAbove[r + 1]) {
      first = std::min(first, r);
      end = r + 1;
    }
  return first < end ? glm::ivec2(first, end) : glm::ivec2(0);
}

void SkyPass::draw(const SceneDrawList& s, const glm::mat4& viewProj, const glm::vec3& toLight,
                   glm::ivec2 viewport, RenderStats& stats) {
  const Camera& cam = s.camera;
  const glm::mat4 invViewProj = glm::inverse(viewProj);
  const glm::ivec2 rows = rowsToDraw(s, invViewProj, toLight);
  glDepthFunc(GL_LEQUAL);
  // The sky writes no depth, so it cannot hide what is drawn later. The mask is still closed on
  // return.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(sky_.cameraPos, 1, glm::value_ptr(cam.position));
  glUniform3fv(sky_.sky, 1, glm::value_ptr(glm::vec3(s.skyColor)));
  glUniform3fv(sky_.horizon, 1, glm::value_ptr(glm::vec3(s.horizonColor)));
  glUniform1i(sky_.gradient, s.horizonColor.a > 0.0f ? 1 : 0);
  glUniform3fv(sky_.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(sky_.lightColor, 1, glm::value_ptr(s.light.color));
  if (rows.y > rows.x) {
    constexpr GLsizei kRowVertices = kSkyColumns * 6;
    glBindVertexArray(gridVao_);
    // Rows 10 to 24, for example, draw 14 * 144 = 2016 vertices starting at 1440.
    glDrawArrays(GL_TRIANGLES, rows.x * kRowVertices, (rows.y - rows.x) * kRowVertices);
    ++stats.drawCalls;
  }

  // The sun disc, added on a quad facing the camera, when the sun is ahead.
  const glm::vec3 forward = glm::normalize(cam.rotation) * glm::vec3(0, 0, -1);
  if (glm::dot(forward, toLight) <= 0.0f) return;
  const glm::vec3 up0 = std::fabs(toLight.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(toLight, up0));
  const glm::vec3 up = glm::cross(right, toLight);
  // With a near plane of 0.1, d is 0.4 and half is 0.049; both scale together, so the quad keeps
  // its angular size.
  const float d = std::max(cam.nearPlane, 0.001f) * 4.0f;  // any distance: only directions count
  const float half = d * std::tan(glm::radians(kSunQuadDegrees));
  const glm::vec3 c = cam.position + toLight * d;
  glm::vec4 corners[4];
  const float sx[4] = {-1, 1, -1, 1}, sy[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    corners[i] = viewProj * glm::vec4(c + (right * sx[i] + up * sy[i]) * half, 1.0f);
    if (corners[i].w <= 1e-6f) return;  // straddles the camera plane: the sun is off screen anyway
  }
  // Turned on only after the last early return, so this method does not leave blending enabled.
  // Colours are added one to one, so black parts of the quad change nothing.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glUseProgram(sunProgram_);
  glUniform4fv(sun_.corners, 4, glm::value_ptr(corners[0]));
  glUniformMatrix4fv(sun_.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(sun_.cameraPos, 1, glm::value_ptr(cam.position));
  glUniform2f(sun_.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  glUniform3fv(sun_.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(sun_.lightColor, 1, glm::value_ptr(s.light.color));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats.drawCalls;
  glDisable(GL_BLEND);
}

}  // namespace pk
