#pragma once
// The textures the game made through the renderer (internal to the renderer): TextureId n is
// entry n - 1. Ids are never reused, so a stale id draws nothing instead of the wrong image.
#include <cstdint>
#include <vector>

#include "platform/render/texture_id.h"

namespace pk {

struct TextureOptions;

class TextureTable {
 public:
  TextureTable() { names_.reserve(64); }
  ~TextureTable();
  TextureTable(const TextureTable&) = delete;
  TextureTable& operator=(const TextureTable&) = delete;

  // RGBA8, top row first. 0 (and logged) for bad sizes, a null pointer or a driver refusal.
  TextureId create(int width, int height, const std::uint8_t* rgba, const TextureOptions& options);
  void destroy(TextureId id);
  // The GL name of `id`; 0 for none, an unknown or a destroyed one.
  std::uint32_t glName(TextureId id) const {
    return (id && id <= names_.size()) ? names_[id - 1] : 0;
  }
  // Every GL name by id - 1 (0 for a destroyed one), as the UI batcher reads them.
  const std::vector<std::uint32_t>& glNames() const { return names_; }

 private:
  std::vector<std::uint32_t> names_;
};

}  // namespace pk
