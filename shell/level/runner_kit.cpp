#include "shell/level/runner_kit.h"

#include <utility>
#include <vector>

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
  std::vector<std::pair<pk::Handle, pk::Tracked*>> kitToRunner{{kit.handle(), runner.get()}};
  std::vector<pk::Component*> withRefs;
  for (const auto& part : kit.components()) {
    pk::Component* copy = runner->addComponent(part->type());
    part->type().copyFields(copy, part.get());
    copy->setEnabled(part->enabled());
    kitToRunner.push_back({part->handle(), copy});
    if (part->type().hasReferences()) withRefs.push_back(copy);
  }
  // What the kit says of itself (the controller's death binding names the kit) means the runner.
  const pk::Remapper toRunner = [&](pk::Handle h) -> pk::Tracked* {
    for (const auto& [from, to] : kitToRunner)
      if (from == h) return to;
    return pk::HandleTable::get(h);
  };
  for (pk::Component* c : withRefs) c->type().remapFields(c, toRunner);
  return pk::Engine::current()->adopt(std::move(runner));
}

}  // namespace runner_kit
