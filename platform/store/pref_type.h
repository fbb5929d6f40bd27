#pragma once
// The three kinds of value the preference store keeps.
#include <cstdint>

namespace pk {

// Stored in the file as these numbers: never renumber.
enum class PrefType : std::int32_t { Int = 1, Float = 2, String = 3 };

const char* prefTypeName(PrefType type);  // "int", "float", "string"

}  // namespace pk
