#pragma once
// Makes the progress classes' operations callable by name (bindings, the console).
namespace pk {
void registerProgressTypes();
}
