#pragma once
// Broadphase groups. Static and kinematic solids block sweeps and rays; triggers only report
// overlaps with kinematic bodies. Static pieces never pair with each other, so a large level
// costs the broadphase nothing while it stands still.
namespace pk::collision {

inline constexpr int kStatic = 1 << 0;
inline constexpr int kKinematic = 1 << 1;
inline constexpr int kTrigger = 1 << 2;
inline constexpr int kQuery = 1 << 3;  // rays and sweeps

inline constexpr int kSolid = kStatic | kKinematic;

}  // namespace pk::collision
