// The software GL driver keeps a few allocations until process exit; they are not ours, nor the
// message bus's that SDL's X11 driver opens (the window on an X server). The fixture pins the
// driver in memory so these names resolve (see gl_fixture.h).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libEGL_mesa.so\n"
         "leak:libLLVM\n"
         "leak:libdbus-1.so\n";
}
