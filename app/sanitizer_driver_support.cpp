// Sanitizer builds only: the software GL driver keeps some allocations until the process exits
// and is unloaded before the leak check, which would leave nameless leak reports that are not
// ours. The launcher pins the driver so its frames keep their names, and the executables
// suppress those names (leak_suppressions.cpp); leaks in the game's own code still show.
#include "app/sanitizer_driver_support.h"

#include <dlfcn.h>

#include <initializer_list>

namespace pk {

#if defined(__SANITIZE_ADDRESS__)
void pinGraphicsDriverForLeakChecks() {
  for (const char* lib : {"libEGL_mesa.so.0", "libgallium_dri.so", "swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}
#else
void pinGraphicsDriverForLeakChecks() {}
#endif

}  // namespace pk
