/*
 * Adds the daily rewards component to the registry under its name.
 */
#include "platform/rewards/rewards_types.h"

#include "platform/rewards/daily_rewards.h"

namespace pk {

void registerRewardsTypes(Registry& registry) { registry.add<DailyRewards>("DailyRewards"); }

}  // namespace pk
