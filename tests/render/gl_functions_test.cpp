// The GL functions looked up from the window's library, and what the renderer reads of the
// context through them, against a made-up driver (no context needed).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/gl.h"

namespace pk {
namespace {

// The driver's answers, as the fakes below give them.
const char* g_version = nullptr;
std::vector<const char*> g_extensions;
std::string g_lacking;  // a function name the fake library does not have

const GLubyte* APIENTRY fakeGetString(GLenum name) {
  return name == GL_VERSION ? reinterpret_cast<const GLubyte*>(g_version) : nullptr;
}
void APIENTRY fakeGetIntegerv(GLenum name, GLint* out) {
  if (name == GL_NUM_EXTENSIONS) *out = GLint(g_extensions.size());
}
const GLubyte* APIENTRY fakeGetStringi(GLenum name, GLuint i) {
  if (name != GL_EXTENSIONS || i >= g_extensions.size()) return nullptr;
  return reinterpret_cast<const GLubyte*>(g_extensions[i]);
}

// Each name gets an address of its own (inside this table), so a mix-up shows.
char g_addresses[1024];
std::vector<std::string> g_asked;
void* fakeFind(const char* name) {
  g_asked.emplace_back(name);
  if (g_lacking == name) return nullptr;
  return &g_addresses[g_asked.size() % sizeof g_addresses];
}

// Every pointer is put back afterwards, so tests of the real GL in this binary still find theirs.
class GlFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
#define PK_GL_SAVE(type, name) saved_.name = name;
    PK_GL_FUNCTIONS(PK_GL_SAVE)
#undef PK_GL_SAVE
    glGetString = fakeGetString;
    glGetIntegerv = fakeGetIntegerv;
    glGetStringi = fakeGetStringi;
    g_extensions.clear();
    g_asked.clear();
    g_lacking.clear();
  }
  void TearDown() override {
#define PK_GL_RESTORE(type, name) name = saved_.name;
    PK_GL_FUNCTIONS(PK_GL_RESTORE)
#undef PK_GL_RESTORE
  }
  struct Saved {
#define PK_GL_MEMBER(type, name) type name = nullptr;
    PK_GL_FUNCTIONS(PK_GL_MEMBER)
#undef PK_GL_MEMBER
  } saved_;
};

TEST_F(GlFunctions, VersionIsReadFromTheDriversText) {
  struct Case {
    const char* text;
    int version;
  };
  const Case cases[] = {
      {"4.5 (Core Profile) Mesa 22.3.6", 45},
      {"3.3.0 NVIDIA 535.54", 33},
      {"OpenGL ES 3.0 (WebGL 2.0)", 30},
      {"3", 0},  // no minor version: not a version string
      {"", 0},
      {"Mesa", 0},
      {nullptr, 0},  // no answer (no current context)
  };
  for (const Case& c : cases) {
    g_version = c.text;
    EXPECT_EQ(glVersion(), c.version) << (c.text ? c.text : "(null)");
  }
}

TEST_F(GlFunctions, ExtensionsMatchByTheirWholeName) {
  g_extensions = {"GL_ARB_debug_output", "GL_EXT_texture_filter_anisotropic"};
  EXPECT_TRUE(hasGlExtension("GL_EXT_texture_filter_anisotropic"));
  EXPECT_TRUE(hasGlExtension("GL_ARB_debug_output"));
  EXPECT_FALSE(hasGlExtension("GL_EXT_texture"));  // a prefix of one is not it
  EXPECT_FALSE(hasGlExtension("GL_EXT_texture_filter_anisotropic_more"));
  g_extensions.clear();
  EXPECT_FALSE(hasGlExtension("GL_EXT_texture_filter_anisotropic"));
}

TEST_F(GlFunctions, LoadingNamesTheFirstFunctionTheDriverLacks) {
  g_lacking = "glDrawBuffers";
  std::string missing;
  EXPECT_FALSE(loadGlFunctions(fakeFind, missing));
  EXPECT_EQ(missing, "glDrawBuffers");
  EXPECT_EQ(glDrawBuffers, nullptr);

  g_lacking.clear();
  g_asked.clear();
  missing.clear();
  ASSERT_TRUE(loadGlFunctions(fakeFind, missing));
  EXPECT_EQ(missing, "");
  // Every pointer holds what the library gave for its own name.
  const auto index = [](const char* name) {
    for (std::size_t i = 0; i < g_asked.size(); ++i)
      if (g_asked[i] == name) return i + 1;
    return std::size_t(0);
  };
  ASSERT_NE(index("glClear"), 0u);
  EXPECT_EQ(reinterpret_cast<void*>(glClear), &g_addresses[index("glClear") % sizeof g_addresses]);
  EXPECT_EQ(reinterpret_cast<void*>(glDrawBuffers),
            &g_addresses[index("glDrawBuffers") % sizeof g_addresses]);
  EXPECT_NE(glGetStringi, nullptr);
}

}  // namespace
}  // namespace pk
