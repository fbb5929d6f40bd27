#pragma once
// How much the renderer spends on a frame. Low draws no sun shadows and no round shape finer than
// its low tessellation; Medium draws shadows from a map of half the side; High is the full picture.
// No GL here.
namespace pk {

enum class GraphicsQuality : unsigned char { Low, Medium, High };

// The engine's quality levels 0..5 (0 lowest) in three steps: 0-1 Low, 2-3 Medium, 4-5 High.
// Levels outside the range count as the nearest end.
constexpr GraphicsQuality graphicsQualityForLevel(int level) {
  if (level <= 1) return GraphicsQuality::Low;
  if (level <= 3) return GraphicsQuality::Medium;
  return GraphicsQuality::High;
}

}  // namespace pk
