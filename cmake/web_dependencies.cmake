# The browser build's libraries, as the same target names the desktop build finds on the system,
# so the folders' CMakeLists link them alike. SDL2, Bullet and SQLite were built for the browser
# from Debian's sources by tools/web/build_third_party.sh into PARKOUR_WEB_DEPS; the header-only
# libraries come from the host's packages through PARKOUR_WEB_DEPS/host-include.
set(PARKOUR_WEB_DEPS "$ENV{HOME}/.cache/parkour-web" CACHE PATH
    "where tools/web/build_third_party.sh left the browser build's libraries")
set(_web_prefix "${PARKOUR_WEB_DEPS}/prefix")
foreach(_lib SDL2 BulletDynamics BulletCollision LinearMath sqlite3)
  if(NOT EXISTS "${_web_prefix}/lib/lib${_lib}.a")
    message(FATAL_ERROR "lib${_lib}.a is missing from ${_web_prefix}/lib: run scripts/web, which builds it")
  endif()
endforeach()

# One flag set for every object and the link: exceptions are caught (the JSON reader and the
# command line throw), no threads.
# What the browser build's older libc++ lacks of C++20 (cmake/web-compat): <coroutine> under its
# final name, and floating-point from_chars/to_chars.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web-compat/charconv_floats.h>")
enable_language(C)  # stb's implementation (platform/web)
# clang 14 finds the coroutine traits in std::experimental (the only place its libc++ has them)
# and warns that this will end: that is the point of the compat header.
add_compile_options(-fexceptions "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")
# Coroutines hand control from one to the next by tail calls (the routines awaiting routines).
add_compile_options(-mtail-call)
add_link_options(-fexceptions -mtail-call)

function(_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()

_web_interface(SDL2::SDL2
  INTERFACE_INCLUDE_DIRECTORIES "${_web_prefix}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${_web_prefix}/lib/libSDL2.a")
_web_interface(PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES "${_web_prefix}/include/bullet")
set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_LINK_LIBRARIES
  "${_web_prefix}/lib/libBulletDynamics.a" "${_web_prefix}/lib/libBulletCollision.a"
  "${_web_prefix}/lib/libLinearMath.a")
_web_interface(SQLite::SQLite3
  INTERFACE_INCLUDE_DIRECTORIES "${_web_prefix}/include"
  INTERFACE_LINK_LIBRARIES "${_web_prefix}/lib/libsqlite3.a")
_web_interface(nlohmann_json::nlohmann_json
  INTERFACE_INCLUDE_DIRECTORIES "${PARKOUR_WEB_DEPS}/host-include")
_web_interface(glm::glm INTERFACE_INCLUDE_DIRECTORIES "${PARKOUR_WEB_DEPS}/host-include")
_web_interface(CLI11::CLI11 INTERFACE_INCLUDE_DIRECTORIES "${PARKOUR_WEB_DEPS}/host-include")
# stb: the host package ships a compiled library; here its implementation is compiled in
# (platform/web/stb_implementation.c).
_web_interface(PkgConfig::STB INTERFACE_INCLUDE_DIRECTORIES "${PARKOUR_WEB_DEPS}/host-include/stb")
# The browser's GL is WebGL 2 through emscripten's GLES 3 headers: no loader library.
_web_interface(PkgConfig::EPOXY)
_web_interface(Threads::Threads)
