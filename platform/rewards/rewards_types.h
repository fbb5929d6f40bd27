#pragma once
// Registers the daily-reward components.
namespace pk {
class Registry;
void registerRewardsTypes(Registry& registry);
}  // namespace pk
