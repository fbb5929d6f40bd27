#pragma once
// Registers the progress classes (class-wide store accessors).
namespace pk {
class Registry;
void registerProgressTypes(Registry& registry);
}  // namespace pk
