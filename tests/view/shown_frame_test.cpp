// An unchanged frame is not drawn again: the frame last shown is told apart from the next by
// every part of the picture, and only an exact copy counts as the same.
#include "platform/view/shown_frame.h"

#include <gtest/gtest.h>

#include <functional>

namespace pk {
namespace {

// One complete picture as ShownFrame compares it. The size and quality defaults matter to the
// cases below, which must move away from 1280x720 and 2 to count as a change.
struct Frame {
  SceneDrawList scene;
  UiDrawList ui, ads;
  glm::ivec2 size{1280, 720};
  int quality = 2;
};

// Builds the same content on each call, so two results are equal but separate objects. It adds one
// mesh, which the colour case relies on when it edits draws[0], and leaves the ads list empty.
Frame menu() {
  Frame f;
  f.scene.add(Primitive::Box, glm::mat4(1.0f), {{0.5f, 0.5f, 0.5f, 1.0f}, 0});
  f.scene.addText({0, 2, 0}, "GOAL", 0.5f, glm::vec4(1.0f), true);
  RectStyle panel;
  panel.radius = 12.0f;
  f.ui.rect({100, 100, 400, 300}, panel);
  f.ui.text({120, 120, 360, 40}, "Settings", TextStyle{});
  f.ui.image({140, 200, 64, 64}, ImageStyle{});
  return f;
}

TEST(ShownFrame, EveryChangeOfThePictureDrawsAgainAndACopyDoesNot) {
  struct Case {
    const char* change;
    std::function<void(Frame&)> apply;
  };
  // Each row edits a fresh menu() frame. Only the row named "nothing" expects a match, so a new
  // row needs nothing but a name and an edit.
  const Case cases[] = {
      {"nothing", [](Frame&) {}},
      {"the camera moves", [](Frame& f) { f.scene.camera.position.x += 0.01f; }},
      {"a mesh changes colour", [](Frame& f) { f.scene.draws[0].material.color.r = 0.6f; }},
      {"a mesh is added", [](Frame& f) { f.scene.add(Primitive::Sphere, glm::mat4(1.0f), {}); }},
      {"a particle shows",
       [](Frame& f) {
         f.scene.addParticle({0, 1, 0}, 0.1f, glm::vec4(1));
       }},
      {"a world text changes", [](Frame& f) { f.scene.textChars = "GOAL!"; }},
      {"the sun turns", [](Frame& f) { f.scene.light.direction.x = 0.0f; }},
      {"a label changes",
       [](Frame& f) {
         f.ui.clear();
         f.ui.rect({100, 100, 400, 300}, RectStyle{});
         f.ui.text({120, 120, 360, 40}, "Settingz", TextStyle{});
         f.ui.image({140, 200, 64, 64}, ImageStyle{});
       }},
      {"an image fills further",
       [](Frame& f) {
         // Rebuilds the panel and label exactly as menu() does, so the image's fill of 0.5 is the
         // only difference left to detect.
         f.ui.clear();
         RectStyle panel;
         panel.radius = 12.0f;
         f.ui.rect({100, 100, 400, 300}, panel);
         f.ui.text({120, 120, 360, 40}, "Settings", TextStyle{});
         ImageStyle half;
         half.fillAmount = 0.5f;
         f.ui.image({140, 200, 64, 64}, half);
       }},
      {"an ad shows",
       [](Frame& f) {
         f.ads.rect({0, 0, 1280, 720}, RectStyle{});
       }},
      {"the window is resized",
       [](Frame& f) {
         f.size = {1600, 900};
       }},
      {"the quality changes", [](Frame& f) { f.quality = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const Frame shown = menu();
    ShownFrame memory;
    EXPECT_FALSE(memory.same(&shown.scene, shown.ui, shown.ads, shown.size, shown.quality))
        << "nothing was shown yet";
    memory.remember(&shown.scene, shown.ui, shown.ads, shown.size, shown.quality);
    Frame next = menu();
    c.apply(next);
    // string_view compares the characters; a bare == on two const char* would compare addresses.
    const bool unchanged = std::string_view(c.change) == "nothing";
    // The scene passed here has another address than the remembered one, so the "nothing" row
    // matches by content.
    EXPECT_EQ(memory.same(&next.scene, next.ui, next.ads, next.size, next.quality), unchanged);
    // A covering ad hides the scene: a frame without one is another picture.
    EXPECT_FALSE(memory.same(nullptr, next.ui, next.ads, next.size, next.quality));
    // The frame asked about next is the very one remembered, so only forgetting can make it
    // differ.
    memory.forget();
    EXPECT_FALSE(memory.same(&shown.scene, shown.ui, shown.ads, shown.size, shown.quality))
        << "a forgotten picture is drawn again";
  }
}

TEST(ShownFrame, ASpinnerTurningIsAChange) {
  UiDrawList a, b;
  a.spinner({0, 0, 40, 40}, glm::vec4(1), 0.5f);
  b.spinner({0, 0, 40, 40}, glm::vec4(1), 0.5f);
  EXPECT_TRUE(sameUi(a, b));
  // Without the clear, b would hold two spinners and differ by count, not by the step from 0.5 to
  // 0.52.
  b.clear();
  b.spinner({0, 0, 40, 40}, glm::vec4(1), 0.52f);
  EXPECT_FALSE(sameUi(a, b));
}

}  // namespace
}  // namespace pk
