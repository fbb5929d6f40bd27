#pragma once
// Registers the advertising components and installs the rewarded-video requester that the
// screens' video offers call.
namespace pk {
class Registry;
void registerAdsTypes(Registry& registry);
}  // namespace pk
