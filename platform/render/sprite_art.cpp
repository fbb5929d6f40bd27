/*
 * Paints the built-in sprites on the CPU into one RGBA sheet, a grid of square cells in the order
 * of spriteNames(). For each pixel, drawSpriteSheet() takes a point in sprite units, asks
 * maskDistance() for the signed distance to the icon's outline and lets coverage() turn it into
 * alpha; the coin is instead layered in colour by coin(). Shapes are built by combining distances:
 * min() joins two, max() keeps their overlap, max(a, -b) cuts b out of a, and subtracting a
 * constant fattens the outline and rounds its corners. The functions share no state.
 */
#include "platform/render/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>

#include "platform/render/sprite_catalog.h"

namespace pk {

namespace {
using glm::vec2;
using glm::vec4;
constexpr float kPi = 3.14159265f;

// Signed distances in sprite units (the cell spans -1..1, y up); negative inside.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the full half-size with the rounding included, so r must not exceed its smaller side.
// With half 0.96 and r 0.3, the point (0.96, 0) gives q = (0.3, -0.66), and 0.3 + 0 - 0.3 = 0:
// exactly on the edge.
float roundBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  // The length term measures points beyond the shrunken box; the min/max term is non-zero only
  // inside it, where the length is 0.
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float thickness) {
  const vec2 pa = p - a, ba = b - a;
  // Clamping h keeps the nearest point between a and b, which gives round caps. The ends must
  // differ, or this divides by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - thickness;
}

// Joins the capsules between consecutive points, so corners come out round. With fewer than two
// points it returns 1e9, far outside.
float polyline(vec2 p, std::initializer_list<vec2> pts, float thickness) {
  float d = 1e9f;
  const vec2* prev = nullptr;
  for (const vec2& q : pts) {
    if (prev) d = std::min(d, segment(p, *prev, q, thickness));
    prev = &q;
  }
  return d;
}

// Exact distance to a closed polygon (even-odd winding).
float polygon(vec2 p, std::initializer_list<vec2> pts) {
  const vec2* v = pts.begin();
  const int n = static_cast<int>(pts.size());
  // Squared distances are compared in the loop, leaving a single square root for the end.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i and starts at the last corner, so the closing edge is covered too.
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Each edge that crosses the horizontal ray from p flips the sign; an odd number of crossings
    // leaves it negative, meaning inside. Pairing >= with < counts a corner shared by two edges
    // once.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// `inner` is a fraction of r, not a radius: 0.98 with 0.47 puts the notches at about 0.46.
float star5(vec2 p, float r, float inner) {
  // Build the ten corners once per call; cheap enough for a one-off bake.
  vec2 v[10];
  // Corners step by 36 degrees from straight up, even ones on the tips and odd ones in the
  // notches.
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    const float rr = (i % 2 == 0) ? r : r * inner;
    v[i] = vec2(std::cos(a), std::sin(a)) * rr;
  }
  return polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}

// The tip sits at the origin and the lobes reach up to about y = 1.1, so callers must shift and
// scale p to centre it. Mirroring x leaves only the right half to solve.
float heart(vec2 p) {
  p.x = std::fabs(p.x);
  auto dot2 = [](vec2 a) { return glm::dot(a, a); };
  // Above this diagonal the nearest outline is the lobe, an arc of radius sqrt(2)/4 around (0.25,
  // 0.75); below it, the straight side or the notch at (0, 1).
  if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
  const float m = 0.5f * std::max(p.x + p.y, 0.0f);
  return std::sqrt(std::min(dot2(p - vec2(0.0f, 1.0f)), dot2(p - vec2(m)))) *
         (p.x - p.y < 0.0f ? -1.0f : 1.0f);
}

float gear(vec2 p) {
  float d = circle(p, {0, 0}, 0.62f);
  const float sector = 2.0f * kPi / 8.0f;
  // Folds the angle into -22.5..22.5 degrees so that one tooth on the x axis stands for all eight.
  // At 50 degrees: 72.5 after the shift, 27.5 after removing a whole sector, 5 in the end.
  float a = std::atan2(p.y, p.x) + sector * 0.5f;
  a = a - sector * std::floor(a / sector) - sector * 0.5f;
  const vec2 q = glm::length(p) * vec2(std::cos(a), std::sin(a));
  d = std::min(d, roundBox(q, {0.78f, 0.0f}, {0.18f, 0.15f}, 0.05f));
  return std::max(d, -circle(p, {0, 0}, 0.27f));
}

float lockShape(vec2 p) {
  // The absolute value turns the filled box into its outline, and subtracting 0.1 makes that a
  // band 0.2 thick.
  float shackle = std::fabs(roundBox(p, {0.0f, 0.28f}, {0.36f, 0.5f}, 0.36f)) - 0.1f;
  shackle = std::max(shackle, -(p.y + 0.05f));  // only the part above the body
  float body = roundBox(p, {0.0f, -0.36f}, {0.64f, 0.52f}, 0.16f);
  float hole =
      std::min(circle(p, {0.0f, -0.26f}, 0.13f), roundBox(p, {0.0f, -0.5f}, {0.06f, 0.2f}, 0.05f));
  return std::min(shackle, std::max(body, -hole));
}

float home(vec2 p) {
  float roof = polygon(p, {{-0.92f, 0.02f}, {0.0f, 0.86f}, {0.92f, 0.02f}}) - 0.04f;
  float walls = roundBox(p, {0.0f, -0.4f}, {0.58f, 0.48f}, 0.08f);
  // The door reaches down to -0.94, past the walls' end at -0.88, so the cut is open at the
  // bottom.
  float door = roundBox(p, {0.0f, -0.62f}, {0.17f, 0.32f}, 0.12f);
  return std::max(std::min(roof, walls), -door);
}

float video(vec2 p) {
  float body = roundBox(p, {-0.2f, 0.0f}, {0.6f, 0.46f}, 0.14f);
  float lens = polygon(p, {{0.38f, 0.0f}, {0.92f, 0.42f}, {0.92f, -0.42f}}) - 0.05f;
  return std::min(body, lens);
}

float gift(vec2 p) {
  float box = roundBox(p, {0.0f, -0.36f}, {0.68f, 0.5f}, 0.08f);
  float lid = roundBox(p, {0.0f, 0.3f}, {0.82f, 0.17f}, 0.06f);
  float shape = std::min(box, lid);
  // Ribbon edges as thin cuts so the single-colour mask still reads as a wrapped box.
  float cuts = std::min(std::fabs(p.x - 0.17f), std::fabs(p.x + 0.17f)) - 0.035f;
  // This cut runs from 0.07 to 0.15, over the seam where the lid ends at 0.13 and the box at 0.14.
  cuts = std::min(cuts, std::fabs(p.y - 0.11f) - 0.04f);
  shape = std::max(shape, -cuts);
  float bow = std::min(std::fabs(circle(p, {-0.26f, 0.66f}, 0.18f)) - 0.07f,
                       std::fabs(circle(p, {0.26f, 0.66f}, 0.18f)) - 0.07f);
  // Keeps the part of the loops above y = 0.5, just clear of the lid's top at 0.47. The bow joins
  // after the cuts, so they do not slice it.
  bow = std::max(bow, -(p.y - 0.5f));
  return std::min(shape, bow);
}

float retry(vec2 p) {
  float ring = std::fabs(circle(p, {0, 0}, 0.6f)) - 0.14f;
  // Open the ring at the upper right where the arrowhead sits.
  const float a = std::atan2(p.y, p.x);
  // Angles are in radians, counter-clockwise from the right. Any positive distance empties the
  // gap; 0.2 is simply well outside.
  if (a > 0.15f && a < 1.2f) ring = std::max(ring, 0.2f);
  float head = polygon(p, {{0.28f, 0.64f}, {0.78f, 1.0f}, {0.86f, 0.32f}}) - 0.03f;
  return std::min(ring, head);
}

float tree(vec2 p) {
  float crown = std::min(circle(p, {0.0f, 0.3f}, 0.5f), std::min(circle(p, {-0.38f, 0.02f}, 0.36f),
                                                                 circle(p, {0.38f, 0.02f}, 0.36f)));
  float trunk = roundBox(p, {0.0f, -0.56f}, {0.13f, 0.36f}, 0.04f);
  return std::min(crown, trunk);
}

float cactus(vec2 p) {
  float stem = roundBox(p, {0.0f, -0.05f}, {0.2f, 0.85f}, 0.2f);
  // Each arm is an upright plus a short bar that runs into the stem, so the union has no gap.
  float left = std::min(roundBox(p, {-0.46f, 0.12f}, {0.13f, 0.3f}, 0.13f),
                        roundBox(p, {-0.28f, -0.14f}, {0.2f, 0.11f}, 0.1f));
  float right = std::min(roundBox(p, {0.46f, 0.3f}, {0.13f, 0.3f}, 0.13f),
                         roundBox(p, {0.28f, 0.04f}, {0.2f, 0.11f}, 0.1f));
  return std::min(stem, std::min(left, right));
}

float crate(vec2 p) {
  float box = roundBox(p, {0.0f, 0.0f}, {0.8f, 0.8f}, 0.08f);
  float inner = roundBox(p, {0.0f, 0.0f}, {0.58f, 0.58f}, 0.02f);
  float brace = segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.1f);
  // The brace is added after the middle is hollowed out, otherwise it would be cut away too.
  return std::min(std::max(box, -inner), brace);
}

float target(vec2 p) {
  float rings = std::min(std::fabs(circle(p, {0, 0}, 0.78f)) - 0.12f,
                         std::fabs(circle(p, {0, 0}, 0.44f)) - 0.11f);
  return std::min(rings, circle(p, {0, 0}, 0.16f));
}

float gamepad(vec2 p) {
  float body =
      std::min(roundBox(p, {0.0f, 0.05f}, {0.62f, 0.34f}, 0.3f),
               std::min(circle(p, {-0.56f, -0.22f}, 0.3f), circle(p, {0.56f, -0.22f}, 0.3f)));
  float pad = std::min(roundBox(p, {-0.44f, 0.05f}, {0.2f, 0.06f}, 0.02f),
                       roundBox(p, {-0.44f, 0.05f}, {0.06f, 0.2f}, 0.02f));
  float buttons = std::min(circle(p, {0.36f, 0.14f}, 0.08f), circle(p, {0.52f, -0.02f}, 0.08f));
  return std::max(body, -std::min(pad, buttons));
}

float skyline(vec2 p) {
  float d = roundBox(p, {-0.6f, -0.3f}, {0.22f, 0.5f}, 0.03f);
  d = std::min(d, roundBox(p, {-0.12f, -0.05f}, {0.22f, 0.75f}, 0.03f));
  d = std::min(d, roundBox(p, {0.38f, -0.4f}, {0.2f, 0.4f}, 0.03f));
  d = std::min(d, roundBox(p, {0.74f, -0.55f}, {0.14f, 0.25f}, 0.03f));
  // Window rows cut into the towers.
  float windows = std::fabs(std::fmod(p.y + 2.0f, 0.28f) - 0.14f) - 0.045f;
  // Adding 2 keeps the operand positive, because fmod takes the sign of its dividend and p reaches
  // about -1.1. Taking the max of the row and column stripes leaves only their crossings as
  // windows.
  windows = std::max(windows, std::fabs(std::fmod(p.x + 2.0f, 0.16f) - 0.08f) - 0.035f);
  windows = std::max(windows, std::max(p.y - 0.55f, -0.7f - p.y));  // none on the ground floor
  return std::max(d, -windows);
}

// A name without a branch here gets a huge distance and so a blank cell; a mask added to the
// catalog needs its shape here as well. The coin never arrives, as drawSpriteSheet() handles it
// first.
float maskDistance(std::string_view name, vec2 p) {
  if (name == "lock") return lockShape(p);
  if (name == "star") return star5(p, 0.98f, 0.47f) - 0.02f;
  if (name == "arrow_left")
    return polyline(p, {{0.28f, 0.66f}, {-0.34f, 0.0f}, {0.28f, -0.66f}}, 0.17f);
  if (name == "arrow_right")
    return polyline(p, {{-0.28f, 0.66f}, {0.34f, 0.0f}, {-0.28f, -0.66f}}, 0.17f);
  if (name == "play") return polygon(p, {{-0.42f, 0.62f}, {-0.42f, -0.62f}, {0.66f, 0.0f}}) - 0.12f;
  if (name == "gear") return gear(p);
  // The scaling and shift centre the heart, which then spans about -0.56 to 0.44 in y. Dividing by
  // 1.1 brings the distance back to sprite units, so the edge stays one pixel soft.
  if (name == "heart") return heart(p * 1.1f + vec2(0.0f, 0.62f)) / 1.1f;
  if (name == "bolt")
    return polygon(p, {{0.2f, 0.95f},
                       {-0.55f, -0.12f},
                       {-0.04f, -0.12f},
                       {-0.22f, -0.95f},
                       {0.56f, 0.16f},
                       {0.04f, 0.16f}}) -
           0.03f;
  if (name == "check")
    return polyline(p, {{-0.62f, 0.02f}, {-0.18f, -0.44f}, {0.66f, 0.48f}}, 0.16f);
  if (name == "close")
    return std::min(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.16f),
                    segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.16f));
  if (name == "home") return home(p);
  if (name == "video") return video(p);
  if (name == "gift") return gift(p);
  if (name == "pause")
    return std::min(roundBox(p, {-0.3f, 0.0f}, {0.16f, 0.66f}, 0.08f),
                    roundBox(p, {0.3f, 0.0f}, {0.16f, 0.66f}, 0.08f));
  if (name == "retry") return retry(p);
  if (name == "circle") return circle(p, {0, 0}, 0.96f);
  if (name == "rounded_square") return roundBox(p, {0, 0}, {0.96f, 0.96f}, 0.3f);
  if (name == "arrow_up")
    return polyline(p, {{-0.66f, -0.28f}, {0.0f, 0.34f}, {0.66f, -0.28f}}, 0.17f);
  if (name == "arrow_down")
    return polyline(p, {{-0.66f, 0.28f}, {0.0f, -0.34f}, {0.66f, 0.28f}}, 0.17f);
  if (name == "tree") return tree(p);
  if (name == "cactus") return cactus(p);
  if (name == "crate") return crate(p);
  if (name == "target") return target(p);
  if (name == "gamepad") return gamepad(p);
  if (name == "skyline") return skyline(p);
  return 1e9f;
}

// Icons are drawn a little smaller than their cell so that no tip touches the edge, where
// filtering would pull in the neighbouring cell.
constexpr float kFit = 0.9f;

// Alpha ramps over one pixel centred on the outline. At 32 pixels per unit, d = 0 gives 0.5 and d
// = -1/64, half a pixel inside, gives 1.
float coverage(float d, float pxPerUnit) { return std::clamp(0.5f - d * pxPerUnit, 0.0f, 1.0f); }

vec4 over(vec4 top, vec4 bottom) {  // straight alpha "over"
  const float a = top.a + bottom.a * (1.0f - top.a);
  // Avoids dividing by zero where both layers are transparent; the top layer's colour survives.
  if (a <= 0.0f) return vec4(vec2(top), top.b, 0.0f);
  const glm::vec3 c = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return vec4(c, a);
}

// Layers are stacked back to front, each a flat colour whose alpha is replaced by its shape's
// coverage, so the order of the over() calls decides what hides what.
vec4 coin(vec2 p, float k) {
  const vec4 rim{0.87f, 0.56f, 0.07f, 1.0f}, face{1.0f, 0.79f, 0.24f, 1.0f};
  const vec4 emboss{0.95f, 0.63f, 0.10f, 1.0f}, shine{1.0f, 0.96f, 0.75f, 1.0f};
  vec4 c = vec4(glm::vec3(rim), coverage(circle(p, {0, 0}, 0.94f), k));
  // Face, a touch lighter towards the top left.
  const float light = std::clamp(0.5f + 0.35f * (p.y - p.x * 0.5f), 0.0f, 1.0f);
  vec4 f = glm::mix(face, vec4(1.0f, 0.88f, 0.45f, 1.0f), light);
  f.a = coverage(circle(p, {0, 0}, 0.76f), k);
  c = over(f, c);
  vec4 ring = emboss;
  ring.a = coverage(std::fabs(circle(p, {0, 0}, 0.62f)) - 0.03f, k);
  c = over(ring, c);
  vec4 s = emboss;
  s.a = coverage(star5(p, 0.46f, 0.48f) - 0.02f, k);
  c = over(s, c);
  vec4 gleam = shine;
  // The gleam is a thin ring at radius 0.85, kept only above the slanted line y = 0.45 - 0.2x.
  gleam.a = 0.85f * coverage(std::max(std::fabs(circle(p, {0, 0}, 0.85f)) - 0.035f,
                                      -(p.y - p.x * -0.2f - 0.45f)),
                             k);
  return over(gleam, c);
}
}  // namespace

SpriteSheet drawSpriteSheet(int cell) {
  SpriteSheet sheet;
  const auto names = spriteNames();
  const int count = static_cast<int>(names.size());
  sheet.cell = cell;
  sheet.columns = 6;
  // Rounds up so a partly filled last row still gets space: 26 names in 6 columns give 31 / 6 = 5
  // rows.
  const int rows = (count + sheet.columns - 1) / sheet.columns;
  sheet.width = sheet.columns * cell;
  sheet.height = rows * cell;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  // Transparent texels keep the sprite's colour so filtering does not darken the edges.
  for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
    sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 255;

  const float k = static_cast<float>(cell) * 0.5f;  // pixels per sprite unit
  for (int s = 0; s < count; ++s) {
    const int ox = (s % sheet.columns) * cell, oy = (s / sheet.columns) * cell;
    const bool isCoin = names[s] == "coin";
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        // Samples at pixel centres and flips y, since rows run downwards. In a 64-pixel cell, x =
        // 0 maps to 0.5 / 32 - 1 = -0.984.
        const vec2 p{(static_cast<float>(x) + 0.5f) / k - 1.0f,
                     1.0f - (static_cast<float>(y) + 0.5f) / k};
        // Dividing p by kFit shrinks the icon, and multiplying the result by kFit restores true
        // distances. The coin skips this because its radius of 0.94 already leaves a margin.
        vec4 c = isCoin
                     ? coin(p, k)
                     : vec4(1.0f, 1.0f, 1.0f, coverage(maskDistance(names[s], p / kFit) * kFit, k));
        // over() leaves the gleam's pale colour on fully transparent texels; the rim's colour
        // replaces it so that filtering at the edge does not add a light fringe.
        if (isCoin && c.a <= 0.0f) c = vec4(0.87f, 0.56f, 0.07f, 0.0f);
        std::uint8_t* px =
            &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4];
        for (int i = 0; i < 4; ++i)
          px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
      }
    }
  }
  return sheet;
}

}  // namespace pk
