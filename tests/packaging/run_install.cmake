cmake_minimum_required(VERSION 3.20)
# cmake --install into a scratch DESTDIR with the /usr prefix, then the installed game started
# from there: it names its version and runs headless on the installed assets.
file(REMOVE_RECURSE "${WORK}")
set(root "${WORK}/root")
set(ENV{DESTDIR} "${root}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr --strip
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}${err}")
endif()
unset(ENV{DESTDIR})

set(usr "${root}/usr")
set(files
  bin/parkour
  share/parkour/scenes/build.json
  share/parkour/config/settings.json
  share/parkour/audio/clips.json
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/man/man6/parkour.6)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f IN LISTS files)
  if(NOT EXISTS "${usr}/${f}")
    message(FATAL_ERROR "not installed: /usr/${f}")
  endif()
endforeach()
# Nothing outside the prefix.
file(GLOB top RELATIVE "${root}" "${root}/*")
if(NOT top STREQUAL "usr")
  message(FATAL_ERROR "installed outside /usr: ${top}")
endif()

function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${rc}\n${o}${e}")
  endif()
  set(${out} "${o}${e}" PARENT_SCOPE)
endfunction()
function(expect text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing: ${what}\n--- in ---\n${text}")
  endif()
endfunction()

run(version "${usr}/bin/parkour" --version)
expect("${version}" "parkour ${VERSION} (commit ")

# The installed program, started as a player would, plays on the installed data and sounds.
run(headless "${usr}/bin/parkour" --headless --frames 30 --data-dir "${WORK}/data")
expect("${headless}" "INFO: assets: ${usr}/share/parkour (sounds: ${usr}/share/parkour/audio)")
expect("${headless}" "scene: ")
string(FIND "${headless}" "ERROR" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed game reported an error:\n${headless}")
endif()

if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate and appstreamcli are needed (scripts/setup installs them)")
endif()
run(desktop "${DESKTOP_FILE_VALIDATE}" "${usr}/share/applications/${APP_ID}.desktop")
run(appstream "${APPSTREAMCLI}" validate --no-net "${usr}/share/metainfo/${APP_ID}.metainfo.xml")
expect("${appstream}" "Validation was successful")
# Screenshots only at an address the packager set: none at all otherwise.
file(READ "${usr}/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
if(SCREENSHOT_URL_BASE STREQUAL "" AND metainfo MATCHES "<screenshot")
  message(FATAL_ERROR "screenshots listed without PARKOUR_SCREENSHOT_URL_BASE:\n${metainfo}")
elseif(NOT SCREENSHOT_URL_BASE STREQUAL "")
  expect("${metainfo}" "${SCREENSHOT_URL_BASE}")
endif()

# Passed: the scratch tree goes (a failure keeps it to look at).
file(REMOVE_RECURSE "${WORK}")
