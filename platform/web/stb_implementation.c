// stb's image reader, image writer and font rasteriser, compiled into the browser build from
// the host's Debian headers (the desktop links Debian's compiled libstb instead).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
