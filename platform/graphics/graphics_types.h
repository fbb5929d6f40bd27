#pragma once
// Registers the 3D scene components (camera, light, mesh, spin).
namespace pk {
class Registry;
void registerGraphicsTypes(Registry& registry);
}  // namespace pk
