/*
 * Owns the GL textures made for the game and hands out ids that are positions in names_ plus one.
 * create() uploads the pixels and appends a GL name, while destroy() deletes the texture but
 * leaves its slot at 0. GL calls run in the destructor too, so the context must outlive the table.
 */
#include "platform/render/texture_table.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"

namespace pk {

TextureTable::~TextureTable() {
  for (GLuint t : names_)
    if (t) glDeleteTextures(1, &t);
}

TextureId TextureTable::create(int width, int height, const std::uint8_t* rgba,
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
  // The minifying filter below blends mipmap levels, so the whole chain must exist.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
#if PK_GL_ES
  // WebGL enables its extensions one by one; the browser build does without this one.
  if (false)
#else
  if (options.anisotropic && hasGlExtension("GL_EXT_texture_filter_anisotropic"))
#endif
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  // The id is assigned only after this check, so a refused texture uses up no slot.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &t);
    Log::error("renderer: the driver refused a texture of " + std::to_string(width) + "x" +
               std::to_string(height));
    return 0;
  }
  names_.push_back(t);
  return static_cast<TextureId>(names_.size());
}

void TextureTable::destroy(TextureId id) {
  // Testing for 0 first matters: id - 1 would wrap around to a huge index.
  if (id == 0 || id > names_.size() || names_[id - 1] == 0) {
    Log::warning("renderer: destroyTexture of unknown texture " + std::to_string(id));
    return;
  }
  glDeleteTextures(1, &names_[id - 1]);
  // Erasing the entry would shift later ones and make their ids name the wrong textures.
  names_[id - 1] = 0;
}

}  // namespace pk
