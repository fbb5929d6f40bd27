// Sanitizer builds: the GL driver's exit-time allocations are not ours (see
// sanitizer_driver_support.cpp), nor the message bus's that a refused X GL context leaves. Compiled
// into each executable: the leak checker looks this hook up by name, so it must not sit in a
// library member nothing else pulls in.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libEGL_mesa.so\n"
         "leak:libLLVM\n"
         "leak:libdbus-1.so\n";
}
#endif
