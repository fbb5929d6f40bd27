#pragma once
// Registers the UI components and the "rect" scene shorthand.
namespace pk {
void registerUiTypes();
}
