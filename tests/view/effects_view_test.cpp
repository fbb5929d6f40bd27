// World texts in the frame's draw list: a text with a screen-height cap is never drawn taller
// than that share of the view and fades out as the camera reaches it; one without keeps its size.
#include "platform/view/effects_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/effects/effects_types.h"
#include "platform/effects/world_text.h"

namespace pk {
namespace {

TEST(EffectsViewTexts, ACappedLabelKeepsToItsShareOfTheViewAndFadesAtTheCamera) {
  Registry registry;
  registerEffectsTypes(registry);
  Log::setEcho(false);
  Engine engine(registry, FIXTURE_ASSETS);
  Object proto("Label");
  auto* text = proto.addComponent<WorldText>();
  text->text = "+50";
  text->size = 0.6f;
  text->maxScreenHeight = 0.08f;
  Object* label = engine.instantiate(proto);
  Object plainProto("Sign");
  plainProto.addComponent<WorldText>()->text = "sign";
  engine.instantiate(plainProto);
  engine.frame(1.0f / 60.0f);

  struct Case {
    float distance;  // from the camera to the label
    float size;      // drawn line height
    float alpha;
  };
  const float perMetre = 2.0f * std::tan(glm::radians(55.0f) * 0.5f);  // view height at 1 m
  const Case cases[] = {
      {20.0f, 0.6f, 1.0f},                    // far: its own size
      {3.0f, 0.08f * perMetre * 3.0f, 1.0f},  // near: a twelfth of the view at most
      {1.0f, 0.08f * perMetre * 1.0f, 0.5f},  // at arm's length: half faded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    label->setPosition({0.0f, 0.0f, c.distance});
    SceneDrawList list;
    list.camera.position = glm::vec3(0.0f);
    list.camera.fovYDegrees = 55.0f;
    addEffectDraws(list);
    ASSERT_EQ(list.texts.size(), 2u);
    const WorldTextDraw& capped = list.texts[0].size == 0.5f ? list.texts[1] : list.texts[0];
    EXPECT_NEAR(capped.size, c.size, 1e-4f);
    EXPECT_NEAR(capped.color.a, c.alpha, 1e-4f);
  }
  // Touching the camera it is not drawn at all; the uncapped sign still is, at its size.
  label->setPosition({0.0f, 0.0f, 0.3f});
  SceneDrawList list;
  list.camera.position = glm::vec3(0.0f);
  list.camera.fovYDegrees = 55.0f;
  addEffectDraws(list);
  ASSERT_EQ(list.texts.size(), 1u);
  EXPECT_FLOAT_EQ(list.texts[0].size, 0.5f);
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
