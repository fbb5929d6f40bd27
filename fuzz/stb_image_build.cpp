// The image decoder compiled from its header into the fuzz target, so the fuzzer's coverage and
// sanitizers reach inside it (the system's prebuilt library carries neither).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
