# The browser build's program: parkour.js + parkour.wasm, the game's files packed into
# parkour.data (mounted at /game), and the page from platform/web/page beside them. Linking to
# .js and shipping our own page keeps emscripten's page generator (and its minifier) out.
add_executable(parkour browser_run.cpp)
set_target_properties(parkour PROPERTIES OUTPUT_NAME parkour SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
# The libraries again at the end: the linker reads archives in order, and the game's own
# libraries (play/, shell/) that use them come after their first mention.
target_link_libraries(parkour PRIVATE parkour_app parkour_types pk_web
  PkgConfig::BULLET SQLite::SQLite3 SDL2::SDL2)
add_dependencies(parkour audio_assets)

set(_web_fonts
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(_web_scripts "${CMAKE_SOURCE_DIR}/tests/scripts")
set(_web_link_options
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -lidbfs.js
  # SDL's Web Audio output resumes the page's audio on the first tap through this helper.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/browser_library_funcs.json"
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_pk_run_script,_pk_rect,_pk_persist_now,_pk_touch_bot,_pk_page_hidden,_pk_page_fullscreen,_pk_frame_times,_pk_fetch_done,_pk_ping_done"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString"
  "--preload-file=${PARKOUR_SOURCE_ASSETS}@/game/assets"
  "--preload-file=${PARKOUR_GENERATED_ASSETS}/audio@/game/generated/audio"
  "--preload-file=${_web_scripts}@/game/scripts")
foreach(_font ${_web_fonts})
  list(APPEND _web_link_options "--preload-file=${_font}@${_font}")
endforeach()
target_link_options(parkour PRIVATE ${_web_link_options})
# The packed files are read at link time: a change to any of them links again.
file(GLOB_RECURSE _web_packed CONFIGURE_DEPENDS "${PARKOUR_SOURCE_ASSETS}/*" "${_web_scripts}/*")
set_property(TARGET parkour APPEND PROPERTY LINK_DEPENDS ${_web_packed}
  "${PARKOUR_GENERATED_ASSETS}/audio/clips.json")

# The page itself.
set(_web_page_dir "${CMAKE_SOURCE_DIR}/platform/web/page")
file(GLOB _web_page CONFIGURE_DEPENDS "${_web_page_dir}/*")
foreach(_file ${_web_page})
  get_filename_component(_name "${_file}" NAME)
  configure_file("${_file}" "${CMAKE_BINARY_DIR}/site/${_name}" COPYONLY)
endforeach()

# The start scene's picture for the page's loading screen (cmake/web_start_picture.cmake).
set(PARKOUR_HOST_GAME "${CMAKE_SOURCE_DIR}/build/app/parkour" CACHE FILEPATH
    "the desktop build's game, which renders the start scene's picture for the page")
set(_start_picture_deps "${PARKOUR_SOURCE_ASSETS}/scenes/StartScene.json"
  "${CMAKE_SOURCE_DIR}/cmake/web_start_picture.cmake")
if(EXISTS "${PARKOUR_HOST_GAME}")
  list(APPEND _start_picture_deps "${PARKOUR_HOST_GAME}")  # a new game may draw it otherwise
endif()
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/site/start.png"
  COMMAND ${CMAKE_COMMAND} "-DGAME=${PARKOUR_HOST_GAME}" "-DOUT=${CMAKE_BINARY_DIR}/site/start.png"
    "-DSCRATCH=${CMAKE_BINARY_DIR}/start-picture-data" -P "${CMAKE_SOURCE_DIR}/cmake/web_start_picture.cmake"
  DEPENDS ${_start_picture_deps}
  COMMENT "Rendering the start scene's picture for the page"
  VERBATIM)
add_custom_target(start_picture ALL DEPENDS "${CMAKE_BINARY_DIR}/site/start.png")

add_custom_command(TARGET parkour POST_BUILD
  COMMAND ${CMAKE_COMMAND} "-DSITE=${CMAKE_BINARY_DIR}/site" -P "${CMAKE_SOURCE_DIR}/cmake/web_manifest.cmake"
  VERBATIM)
