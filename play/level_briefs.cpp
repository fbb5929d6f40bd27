/*
 * Finds one mode's briefs: the first loaded LevelBriefs whose modeName equals `mode` exactly, or
 * null without an engine, type info or match.
 */
#include "play/level_briefs.h"

#include "platform/core/engine.h"

LevelBriefs* LevelBriefs::forMode(const std::string& mode) {
  pk::Engine* engine = pk::Engine::current();
  const pk::TypeInfo* type = pk::typeInfoOf<LevelBriefs>();
  if (!engine || !type) return nullptr;
  std::vector<pk::Component*> all;
  engine->scenes().findAll(*type, all);
  for (pk::Component* c : all)
    if (auto* b = static_cast<LevelBriefs*>(c); b->modeName == mode) return b;
  return nullptr;
}
