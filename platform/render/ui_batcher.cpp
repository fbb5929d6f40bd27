/*
 * Turns a list of UI commands into one array of triangles, kept in command order so that later
 * items cover earlier ones. build sends each command to shape, text, image or spinner, and their
 * output ends in quad, which appends six vertices. Two lists cut up that array: batches by image
 * texture, and runs within them by mode and mip choice. useTexture must come before quad, because
 * quad adds to the last batch and needs one to exist.
 */
#include "platform/render/ui_batcher.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace pk {

namespace {
constexpr float kTwoPi = 6.28318531f;
// Up to this minification one filtered level shows no more aliasing than blended ones.
constexpr float kLevelZeroTexelsPerPixel = 1.5f;

// Clamping comes before the conversion because a byte would wrap: 1.2 would give 306 and be stored
// as 50. With it 1.2 gives 255, and 0.5 gives 128.
void packColor(std::uint8_t out[4], glm::vec4 c) {
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

UiVertex vertex(float x, float y, float u, float v, glm::vec4 color, UiMode mode) {
  UiVertex out{};
  out.x = x;
  out.y = y;
  out.u = u;
  out.v = v;
  packColor(out.color, color);
  // quad reads the mode back from this slot, so code that fills in the other parameters must leave
  // p1[3] alone.
  out.p1[3] = static_cast<float>(mode);
  return out;
}
}  // namespace

// Texture 0 means that the caller needs no image and can join whatever batch is open. A batch
// opened that way adopts the first real texture that arrives. For example 0, 5, 0, 5, 7 makes two
// batches: the first four share texture 5, and 7 starts the second.
void UiBatcher::useTexture(std::uint32_t texture) {
  if (batches_.empty())
    batches_.push_back({static_cast<std::uint32_t>(vertices_.size()), 0, texture});
  if (texture == 0) return;
  UiBatch& b = batches_.back();
  if (b.imageTexture == 0) {
    b.imageTexture = texture;
  } else if (b.imageTexture != texture) {
    batches_.push_back({static_cast<std::uint32_t>(vertices_.size()), 0, texture});
  }
}

// The mode is taken from the top left corner, so the four corners must agree on it.
void UiBatcher::quad(const UiVertex& tl, const UiVertex& tr, const UiVertex& br,
                     const UiVertex& bl) {
  const auto mode = static_cast<UiMode>(static_cast<int>(tl.p1[3]));
  const auto batch = static_cast<std::uint32_t>(batches_.size() - 1);
  // The batch index is part of the test, so a run never crosses a batch border. A new run records
  // the current vertex count as its start and so must be added before the vertices.
  if (runs_.empty() || runs_.back().mode != mode || runs_.back().batch != batch ||
      runs_.back().levelZero != levelZero_)
    runs_.push_back({static_cast<std::uint32_t>(vertices_.size()), 0, mode, batch, levelZero_});
  runs_.back().vertexCount += 6;
  vertices_.push_back(tl);
  vertices_.push_back(bl);
  vertices_.push_back(br);
  vertices_.push_back(tl);
  vertices_.push_back(br);
  vertices_.push_back(tr);
  batches_.back().vertexCount += 6;
}

void UiBatcher::shape(const Rect& r, glm::vec4 top, glm::vec4 bottom, float radius, float border,
                      glm::vec4 borderColor, float softness) {
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  useTexture(0);
  const glm::vec2 half{r.w * 0.5f, r.h * 0.5f};
  const glm::vec2 c = r.center();
  // A radius above half the shorter side would make the corners overlap: a 100 by 20 rect asked
  // for 50 gets 10, a pill.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const float grow = softness + 1.0f;  // room for the soft edge and antialiasing
  auto make = [&](float x, float y) {
    // Corners pushed outside the rect by grow keep the end colours instead of running past the
    // gradient.
    const float t = std::clamp((y - r.y) / r.h, 0.0f, 1.0f);
    UiVertex v = vertex(x, y, 0, 0, glm::mix(top, bottom, t), UiMode::Shape);
    packColor(v.border, borderColor);
    // Position is relative to the centre, which together with the half size and radius lets the
    // distance to the edge be worked out per pixel.
    v.p0[0] = x - c.x;
    v.p0[1] = y - c.y;
    v.p0[2] = half.x;
    v.p0[3] = half.y;
    v.p1[0] = radius;
    v.p1[1] = border;
    v.p1[2] = softness;
    return v;
  };
  auto band = [&](float x0, float y0, float x1, float y1) {
    quad(make(x0, y0), make(x1, y0), make(x1, y1), make(x0, y1));
  };
  const float x0 = c.x - half.x - grow, x1 = c.x + half.x + grow;
  const float y0 = c.y - half.y - grow, y1 = c.y + half.y + grow;
  // Deeper inside than this every edge term is settled (full cover, face colour); see the
  // shape shader. A large shape's middle is drawn flat and only a frame around it is shaded.
  const float inset = std::max({radius, border + 2.0f, softness + 2.0f, 2.0f});
  const float ix0 = r.x + inset, ix1 = r.x + r.w - inset, iy0 = r.y + inset,
              iy1 = r.y + r.h - inset;
  // With radius 8, border 2 and no softness the inset is 8. A 200 by 100 rect then has a middle of
  // 184 by 84, or 15456 pixels, and is split; a 100 by 40 rect leaves 84 by 24, or 2016, and stays
  // one quad. The side tests also catch an inset larger than the rect, where two negative sides
  // would give a positive area.
  if ((ix1 - ix0) * (iy1 - iy0) < 4096.0f || ix1 - ix0 < 16.0f || iy1 - iy0 < 16.0f) {
    band(x0, y0, x1, y1);
    return;
  }
  auto flat = [&](float x, float y) {
    const float t = std::clamp((y - r.y) / r.h, 0.0f, 1.0f);
    return vertex(x, y, 0, 0, glm::mix(top, bottom, t), UiMode::Flat);
  };
  // The five pieces meet without overlapping, so a translucent shape is not blended twice. The top
  // and bottom bands take the full width and the side bands fill the height between them.
  quad(flat(ix0, iy0), flat(ix1, iy0), flat(ix1, iy1), flat(ix0, iy1));
  band(x0, y0, x1, iy0);
  band(x0, iy1, x1, y1);
  band(x0, iy0, ix0, iy1);
  band(ix1, iy0, x1, iy1);
}

void UiBatcher::text(const UiCommand& c, std::string_view s, GlyphSource& glyphs, glm::vec2 offset,
                     glm::vec4 color) {
  const TextStyle& st = c.textStyle;
  const int px = fontPixels(st.size);
  const FontMetrics m = glyphs.metrics(st.weight, px);
  const Rect& r = c.rect;
  useTexture(0);

  int lines = 1;
  for (char ch : s) lines += ch == '\n' ? 1 : 0;
  // Descent counts as negative here. With ascent 12, descent -4 and line height 20, two lines take
  // 16 + 20 = 36; in a rect 60 high that leaves 12 above, so the first baseline is 24 below the
  // top.
  const float blockHeight = (m.ascent - m.descent) + static_cast<float>(lines - 1) * m.lineHeight;
  float baseline = std::round(r.y + (r.h - blockHeight) * 0.5f + m.ascent + offset.y);
  // The clip rect moves with the offset, so a shadow is cut at the same place in its glyphs as the
  // text itself.
  const float clipX0 = r.x + offset.x, clipY0 = r.y + offset.y;
  const float clipX1 = clipX0 + r.w, clipY1 = clipY0 + r.h;

  std::size_t lineStart = 0;
  // The test allows lineStart to equal the size, which gives an empty last line after a trailing
  // newline. After the last line lineStart is size + 1 and the loop ends.
  while (lineStart <= s.size()) {
    std::size_t lineEnd = s.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = s.size();
    const std::string_view line = s.substr(lineStart, lineEnd - lineStart);

    float width = 0.0f;
    int prev = -1;
    // This pass only measures the line for alignment. It must skip glyphs and add kerning exactly
    // as the drawing pass does, or centred and right-aligned text would shift. nextCodepoint moves
    // i forward.
    for (std::size_t i = 0; i < line.size();) {
      const AtlasGlyph* g = glyphs.glyph(st.weight, px, nextCodepoint(line, i));
      if (!g) continue;
      if (prev >= 0) width += glyphs.kerning(st.weight, prev, g->index, px);
      width += g->advance;
      prev = g->index;
    }
    float pen = r.x + offset.x;
    if (st.align == TextAlign::Center)
      pen += (r.w - width) * 0.5f;
    else if (st.align == TextAlign::Right)
      pen += r.w - width;

    prev = -1;
    for (std::size_t i = 0; i < line.size();) {
      const AtlasGlyph* g = glyphs.glyph(st.weight, px, nextCodepoint(line, i));
      if (!g) continue;
      if (prev >= 0) pen += glyphs.kerning(st.weight, prev, g->index, px);
      prev = g->index;
      // Only the drawn position is rounded; pen keeps its fraction, so rounding errors do not add
      // up along the line.
      float x0 = std::round(pen) + static_cast<float>(g->offsetX);
      float y0 = baseline + static_cast<float>(g->offsetY);
      float x1 = x0 + static_cast<float>(g->width), y1 = y0 + static_cast<float>(g->height);
      // Advance before the empty-glyph test, so that a space still moves the pen.
      pen += g->advance;
      if (g->width == 0 || g->height == 0) continue;
      float u0 = g->u0, v0 = g->v0, u1 = g->u1, v1 = g->v1;
      if (st.clip) {
        const float cx0 = std::max(x0, clipX0), cy0 = std::max(y0, clipY0);
        const float cx1 = std::min(x1, clipX1), cy1 = std::min(y1, clipY1);
        if (cx0 >= cx1 || cy0 >= cy1) continue;
        // Texture distance per pixel, so the image is cut rather than squeezed: losing 3 pixels at
        // the left of a glyph 10 wide moves u0 by three tenths of its span.
        const float du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
        u0 += (cx0 - x0) * du;
        u1 -= (x1 - cx1) * du;
        v0 += (cy0 - y0) * dv;
        v1 -= (y1 - cy1) * dv;
        x0 = cx0;
        y0 = cy0;
        x1 = cx1;
        y1 = cy1;
      }
      quad(vertex(x0, y0, u0, v0, color, UiMode::Text), vertex(x1, y0, u1, v0, color, UiMode::Text),
           vertex(x1, y1, u1, v1, color, UiMode::Text),
           vertex(x0, y1, u0, v1, color, UiMode::Text));
    }
    baseline += std::round(m.lineHeight);
    lineStart = lineEnd + 1;
  }
}

void UiBatcher::image(const UiCommand& c, const SpriteLayout& sprites,
                      const std::vector<std::uint32_t>& textures) {
  const ImageStyle& st = c.imageStyle;
  Rect r = c.rect;
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  std::uint32_t tex = 0;
  if (st.texture != 0) {
    if (st.texture > textures.size() || textures[st.texture - 1] == 0) return;  // destroyed
    tex = textures[st.texture - 1];
  } else {
    if (st.sprite == 0 || sprites.texture == 0 || sprites.columns <= 0) return;
    const int i = st.sprite - 1;
    const int col = i % sprites.columns, row = i / sprites.columns;
    if ((row + 1) * sprites.cell > sprites.height) return;  // not in the sheet
    const float tw = 1.0f / static_cast<float>(sprites.width),
                th = 1.0f / static_cast<float>(sprites.height);
    // Half a texel is left out on each side so that linear filtering at level 0 does not pick up
    // the neighbouring cell. With cells of 64, column 1 runs from 64.5 to 127.5.
    u0 = (static_cast<float>(col * sprites.cell) + 0.5f) * tw;
    u1 = (static_cast<float>((col + 1) * sprites.cell) - 0.5f) * tw;
    v0 = (static_cast<float>(row * sprites.cell) + 0.5f) * th;
    v1 = (static_cast<float>((row + 1) * sprites.cell) - 0.5f) * th;
    tex = sprites.texture;
  }
  const float amount = std::clamp(st.fillAmount, 0.0f, 1.0f);
  if (st.fill != FillMethod::None && amount <= 0.0f) return;
  float lx1 = 1.0f;
  if (st.fill == FillMethod::Horizontal) {
    // The rect and its texture span shrink together, which uncovers the image instead of squeezing
    // it. At 0.25 a width of 200 becomes 50, u covers a quarter and the local x ends at -0.5.
    r.w *= amount;
    u1 = u0 + (u1 - u0) * amount;
    lx1 = -1.0f + 2.0f * amount;
  }
  // Done after the early returns, so an image that is not drawn cannot split a batch.
  useTexture(tex);
  const bool radial = st.fill == FillMethod::Radial;
  // A radial fill keeps the whole quad and passes on the amount with a local position from -1 to
  // 1, y upwards.
  auto make = [&](float x, float y, float u, float v, float lx, float ly) {
    UiVertex out = vertex(x, y, u, v, st.tint, radial ? UiMode::RadialImage : UiMode::Image);
    out.p0[0] = lx;
    out.p0[1] = ly;
    out.p0[2] = radial ? amount : 1.0f;
    out.p0[3] = radial ? 1.0f : 0.0f;
    return out;
  };
  // A sheet sprite's texels to a pixel, along its larger side (other images' sizes are not
  // known here: they keep the blended levels).
  levelZero_ =
      tex == sprites.texture &&
      static_cast<float>(sprites.cell) <= kLevelZeroTexelsPerPixel * std::max(c.rect.w, c.rect.h);
  // quad reads levelZero_ when it picks the run, so it is set just before. A 128 pixel cell shown
  // at 96 qualifies, as 1.5 * 96 is 144; at 64 the limit is 96 and it does not.
  quad(make(r.x, r.y, u0, v0, -1, 1), make(r.x + r.w, r.y, u1, v0, lx1, 1),
       make(r.x + r.w, r.y + r.h, u1, v1, lx1, -1), make(r.x, r.y + r.h, u0, v1, -1, -1));
  // Cleared so that the shapes and text that follow do not carry the flag.
  levelZero_ = false;
}

void UiBatcher::spinner(const UiCommand& c) {
  constexpr int kDots = 10;
  const glm::vec2 center = c.rect.center();
  const float radius = std::min(c.rect.w, c.rect.h) * 0.5f;
  if (radius <= 0.0f) return;
  const float dot = radius * 0.17f;
  // The ring is pulled in by one dot radius, which keeps the largest dot inside the rect.
  const float ring = radius - dot;
  // Steps rather than a smooth turn: the classic ticking look, and it reads at any frame rate.
  const float phase = c.spinnerPhase - std::floor(c.spinnerPhase);
  // A phase of 0.37 gives step 3 of 10, which is 108 degrees.
  const float head = std::floor(phase * kDots) * (kTwoPi / kDots);
  // Runs from the tail to the head, so the largest and most opaque dot is drawn last, on top.
  for (int i = kDots - 1; i >= 0; --i) {
    const float a = head - static_cast<float>(i) * (kTwoPi / kDots);
    // Angle 0 is at the top and grows clockwise, since y points down.
    const glm::vec2 p = center + ring * glm::vec2(std::sin(a), -std::cos(a));
    // The last dot, i = 9, shrinks to 0.595 of the size and fades to 0.235 of the alpha.
    const float size = dot * (1.0f - 0.045f * static_cast<float>(i));
    glm::vec4 col = c.spinnerColor;
    col.a *= 1.0f - 0.085f * static_cast<float>(i);
    shape({p.x - size, p.y - size, size * 2, size * 2}, col, col, size, 0.0f, col, 0.0f);
  }
}

void UiBatcher::build(const UiDrawList& list, GlyphSource& glyphs, const SpriteLayout& sprites,
                      const std::vector<std::uint32_t>& textures) {
  vertices_.clear();
  batches_.clear();
  runs_.clear();
  for (const UiCommand& c : list.commands()) {
    switch (c.kind) {
      case UiCommandKind::Rect: {
        const RectStyle& st = c.rectStyle;
        // A negative red marks the bottom colour as unset, and the face is then one plain colour.
        const glm::vec4 bottom = st.bottomColor.r < 0.0f ? st.color : st.bottomColor;
        // The shadow goes first so that it lies underneath. Without blur none is drawn, even if it
        // has an offset.
        if (st.shadow.blur > 0.0f && st.shadow.color.a > 0.0f) {
          const Rect s{c.rect.x + st.shadow.offset.x, c.rect.y + st.shadow.offset.y, c.rect.w,
                       c.rect.h};
          shape(s, st.shadow.color, st.shadow.color, st.radius, 0.0f, st.shadow.color,
                st.shadow.blur);
        }
        shape(c.rect, st.color, bottom, st.radius, st.borderWidth, st.borderColor, 0.0f);
        break;
      }
      case UiCommandKind::Text: {
        const std::string_view s = list.textOf(c);
        // A text shadow is a second, equally sharp copy at the offset; blur only decides whether
        // it is drawn.
        if (c.textStyle.shadow.blur > 0.0f && c.textStyle.shadow.color.a > 0.0f)
          text(c, s, glyphs, c.textStyle.shadow.offset, c.textStyle.shadow.color);
        text(c, s, glyphs, {0.0f, 0.0f}, c.textStyle.color);
        break;
      }
      case UiCommandKind::Image:
        image(c, sprites, textures);
        break;
      case UiCommandKind::Spinner:
        spinner(c);
        break;
    }
  }
}

}  // namespace pk
