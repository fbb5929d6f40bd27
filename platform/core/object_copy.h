#pragma once
// Deep copy of an object tree: objects, transforms and every registered field of every
// component. References that point inside the copied tree are remapped into the copy; all
// others (templates, objects elsewhere) keep their target. The copy belongs to no scene yet.
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace pk {

std::unique_ptr<Object> cloneTree(const Object& source);
// Copies several roots in one pass, so references between them are remapped too.
std::vector<std::unique_ptr<Object>> cloneRoots(const std::vector<std::unique_ptr<Object>>& roots);

}  // namespace pk
