#pragma once
// Registers the character screen, outfits, level selection and the level scenes' spawners.
namespace pk {
void registerSelectionTypes();
}
