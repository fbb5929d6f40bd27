#pragma once
// Registers the game shell's components (menus, sound, settings).
namespace pk {
void registerShellTypes();
}
