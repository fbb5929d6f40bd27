#pragma once
namespace pk {
class Registry;
// Registers the cross-promotion components and their utilities.
void registerPromoTypes(Registry& registry);
}  // namespace pk
