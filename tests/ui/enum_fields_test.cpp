// The UI model's and the scene model's named fields: a scene names them, the console sets and
// reads them by name, and a misspelt name fails with the names allowed listed.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace pk {
namespace {

// Each test builds its input as a JSON fragment, has load wrap it into a scene and parse it, then
// picks the typed component back out with thing to compare its enum member. The console test skips
// the scene and goes through the field's own set and get.
class EnumFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader in load works from this registry, so both groups of types must be in it before a
    // test names one in JSON.
    registerUiTypes(registry);
    registerGraphicsTypes(registry);
  }
  // One object "Root/Thing" carrying `component` (a JSON object).
  std::unique_ptr<Scene> load(const std::string& component, std::string& error) {
    SceneLoader loader(registry, ".");
    // The fragment is pasted between the brackets as it is, so several objects separated by commas
    // all land on the one Thing. The path given here is what error messages start with.
    return loader.parseScene("scenes/Case.json",
                             R"({"objects": [{"name": "Root", "children": [{"name": "Thing",
                                 "components": [)" +
                                 component + "]}]}]}",
                             error);
  }
  // The object lookup is not checked for null, and the scene is taken by reference, so a test
  // asserts that the load succeeded before calling this.
  template <class C>
  C* thing(const Scene& scene) {
    return scene.findPath("Root/Thing")->getComponent<C>();
  }
  Registry registry;
};

TEST_F(EnumFieldsTest, NamesLoadAsTheirValues) {
  std::string error;
  // Image and Button both have a field called "style", each with its own set of names.
  auto scene = load(R"({"type": "Text", "alignment": "right"},
                       {"type": "Image", "style": "pill", "fillMethod": "radial"},
                       {"type": "Button", "style": "danger"},
                       {"type": "Canvas", "renderMode": "world"},
                       {"type": "MeshRenderer", "mesh": "capsule"})",
                    error);
  ASSERT_NE(scene, nullptr) << error;
  EXPECT_EQ(thing<Text>(*scene)->alignment, TextAlignment::Right);
  EXPECT_EQ(thing<Image>(*scene)->style, ImageLook::Pill);
  EXPECT_EQ(thing<Image>(*scene)->fillMethod, ImageFillMethod::Radial);
  EXPECT_EQ(thing<Button>(*scene)->style, ButtonStyle::Danger);
  EXPECT_EQ(thing<Canvas>(*scene)->renderMode, CanvasRenderMode::World);
  EXPECT_EQ(thing<MeshRenderer>(*scene)->mesh, MeshShape::Capsule);
}

TEST_F(EnumFieldsTest, UnsetFieldsKeepTheirDefaults) {
  std::string error;
  auto scene = load(R"({"type": "Text"}, {"type": "Image"}, {"type": "Button"},
                       {"type": "Canvas"}, {"type": "MeshRenderer"})",
                    error);
  ASSERT_NE(scene, nullptr) << error;
  // Center is the second of the three allowed names, so a default taken from the head of the list
  // would fail here.
  EXPECT_EQ(thing<Text>(*scene)->alignment, TextAlignment::Center);
  EXPECT_EQ(thing<Image>(*scene)->style, ImageLook::Plain);
  EXPECT_EQ(thing<Image>(*scene)->fillMethod, ImageFillMethod::Horizontal);
  EXPECT_EQ(thing<Button>(*scene)->style, ButtonStyle::Secondary);
  EXPECT_EQ(thing<Canvas>(*scene)->renderMode, CanvasRenderMode::Overlay);
  EXPECT_EQ(thing<MeshRenderer>(*scene)->mesh, MeshShape::Box);
}

TEST_F(EnumFieldsTest, AnUnknownNameFailsTheLoadListingTheAllowedNames) {
  // The error holds only the part after the file and object path, which the loop below puts in
  // front.
  struct Case {
    const char* component;
    const char* error;
  };
  // Messages are compared whole, so adding, renaming or reordering an allowed name means editing
  // its row. "Panel" fails against "panel" because case counts, and the number 2 is refused as not
  // being a name rather than used as an index.
  const Case cases[] = {
      {R"({"type": "Text", "alignment": "centre"})",
       R"(component Text: field "alignment": unknown name "centre"; allowed: "left", "center", "right")"},
      {R"({"type": "Image", "style": "Panel"})",
       R"(component Image: field "style": unknown name "Panel"; allowed: "plain", "panel", "pill", "scrim", "button", "spinner")"},
      {R"({"type": "Image", "fillMethod": ""})",
       R"(component Image: field "fillMethod": unknown name ""; allowed: "horizontal", "vertical", "radial")"},
      {R"({"type": "Button", "style": "icon"})",
       R"(component Button: field "style": unknown name "icon"; allowed: "secondary", "primary", "accent", "success", "danger", "link", "none")"},
      {R"({"type": "Canvas", "renderMode": "screen"})",
       R"(component Canvas: field "renderMode": unknown name "screen"; allowed: "overlay", "world", "camera")"},
      {R"({"type": "MeshRenderer", "mesh": "cube"})",
       R"(component MeshRenderer: field "mesh": unknown name "cube"; allowed: "box", "sphere", "capsule", "cylinder", "plane")"},
      {R"({"type": "MeshRenderer", "mesh": 2})",
       R"(component MeshRenderer: field "mesh": expected a name; allowed: "box", "sphere", "capsule", "cylinder", "plane")"},
  };
  for (const Case& c : cases) {
    std::string error;
    // One bad field fails the whole scene: the result is null, not a component left at its
    // default.
    EXPECT_EQ(load(c.component, error), nullptr) << c.component;
    EXPECT_EQ(error, std::string(R"(scenes/Case.json: object "Root/Thing": )") + c.error);
  }
}

TEST_F(EnumFieldsTest, TheConsolePathSetsAndReadsNames) {
  Text text;
  const FieldInfo* f = typeInfoOf<Text>()->findField("alignment");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, FieldKind::Enum);
  std::string err;
  ASSERT_TRUE(f->set(&text, Value("left"), err)) << err;
  EXPECT_EQ(text.alignment, TextAlignment::Left);
  // Reading gives back the name, not the enum's number.
  EXPECT_EQ(formatValue(f->get(&text)), "left");

  EXPECT_FALSE(f->set(&text, Value("centre"), err));
  // Set directly, the field reports only the reason; the component and field prefix seen in the
  // load errors is absent.
  EXPECT_EQ(err, R"(unknown name "centre"; allowed: "left", "center", "right")");
  EXPECT_FALSE(f->set(&text, Value(1), err)) << "a number is not a name";
  EXPECT_EQ(text.alignment, TextAlignment::Left) << "a refused value leaves the field as it was";
}

TEST_F(EnumFieldsTest, CopiesKeepTheValue) {
  std::string error;
  // Plane differs from the default Box, so a copy that did nothing would be caught.
  auto scene = load(R"({"type": "MeshRenderer", "mesh": "plane"})", error);
  ASSERT_NE(scene, nullptr) << error;
  MeshRenderer copy;
  // The destination comes first, then the source.
  typeInfoOf<MeshRenderer>()->copyFields(&copy, thing<MeshRenderer>(*scene));
  EXPECT_EQ(copy.mesh, MeshShape::Plane);
}

}  // namespace
}  // namespace pk
