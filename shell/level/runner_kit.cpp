#include "shell/level/runner_kit.h"

#include "platform/core/engine.h"
#include "platform/core/object_copy.h"
#include "platform/core/registry.h"

namespace runner_kit {

pk::Object* spawn(const pk::Object& character, const pk::Object& kit, const glm::vec3& position,
                  const glm::quat& rotation) {
  std::unique_ptr<pk::Object> runner = pk::cloneTree(character);
  // A root: its local pose is its world pose. Set before placing, so the capsule starts there.
  runner->setLocalPosition(position);
  runner->setLocalRotation(rotation);
  if (!kit.compareTag("Untagged")) runner->setTag(kit.tag());
  // The copy is in no scene yet: the added components wake once it is placed, with their data.
  for (const auto& part : kit.components()) {
    pk::Component* copy = runner->addComponent(part->type());
    part->type().copyFields(copy, part.get());
    copy->setEnabled(part->enabled());
  }
  return pk::Engine::current()->adopt(std::move(runner));
}

}  // namespace runner_kit
