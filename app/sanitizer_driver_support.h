#pragma once
namespace pk {
// In sanitizer builds, keeps the GL driver loaded so its exit-time allocations can be told apart
// from ours; does nothing otherwise.
void pinGraphicsDriverForLeakChecks();
}  // namespace pk
