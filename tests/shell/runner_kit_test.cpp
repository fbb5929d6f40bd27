// The runner kit fitted on a character: the kit's tag and components arrive with their data, and
// what the kit's components say of the kit itself (its death binding, its own animator) says it of
// the runner, never of the kit template left behind.
#include "shell/level/runner_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/controller/controller_types.h"
#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/binding.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/graphics/graphics_types.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_types.h"

namespace {

TEST(RunnerKit, ReferencesToTheKitItselfPointAtTheRunner) {
  pk::Registry registry;
  pk::registerGraphicsTypes(registry);
  pk::registerUiTypes(registry);
  pk::registerAnimTypes(registry);
  pk::registerPhysicsTypes(registry);
  pk::registerControllerTypes(registry);
  pk::Log::setEcho(false);
  pk::Engine engine(registry, std::filesystem::temp_directory_path());

  pk::Object elsewhere("Camera");
  pk::Object character("Character");
  pk::Object kit("Kit");
  kit.setTag("Player");
  auto* kitAnimator = kit.addComponent<pk::Animator>();
  auto* kitController = kit.addComponent<pk::ThirdPersonController>();
  auto* kitInput = kit.addComponent<pk::ThirdPersonInput>();
  kitController->animator = kitAnimator;
  kitController->maxHealth = 150;
  kitInput->cc = kitController;
  kitInput->cameraTransform = &elsewhere;
  kitInput->setEnabled(false);
  pk::Binding dies;  // as the kit template binds the death to its own PlayerScript
  dies.target = &kit;
  dies.type = registry.find("ThirdPersonController");
  dies.op = dies.type->findOp("LeaveCrouch");
  kitController->onDead.push_back(dies);

  pk::Object* runner = runner_kit::spawn(character, kit, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(runner, nullptr);
  auto* controller = runner->getComponent<pk::ThirdPersonController>();
  auto* input = runner->getComponent<pk::ThirdPersonInput>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(runner->tag(), "Player");
  EXPECT_EQ(controller->maxHealth, 150);
  EXPECT_FALSE(input->enabled());
  ASSERT_EQ(controller->onDead.size(), 1u);
  EXPECT_EQ(controller->onDead[0].target.get(), runner);
  EXPECT_EQ(controller->animator.get(), runner->getComponent<pk::Animator>());
  EXPECT_EQ(input->cc.get(), controller);
  EXPECT_EQ(input->cameraTransform.get(), &elsewhere) << "a reference beyond the kit stays";
  EXPECT_EQ(kitController->animator.get(), kitAnimator) << "the kit itself is untouched";
}

}  // namespace
