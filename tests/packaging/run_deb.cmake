cmake_minimum_required(VERSION 3.20)
# cpack -G DEB from the build, and the package's control file: the libraries the program links
# and those it opens at run time, the font package, and the installed tree inside.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}${err}")
endif()
file(GLOB debs "${WORK}/*.deb")
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK}, found: ${debs}\n${out}${err}")
endif()
if(NOT DPKG_DEB)
  message(FATAL_ERROR "dpkg-deb is needed to read the package")
endif()
execute_process(COMMAND "${DPKG_DEB}" -f "${debs}" Package Depends Section
  OUTPUT_VARIABLE control RESULT_VARIABLE rc)
execute_process(COMMAND "${DPKG_DEB}" -c "${debs}" OUTPUT_VARIABLE contents)
message(STATUS "control:\n${control}")
foreach(dep
    # linked (dpkg-shlibdeps)
    "libbullet"
    # opened at run time, and the font the text is drawn with
    "libsdl2-2.0-0" "libsdl2-mixer-2.0-0" "libsqlite3-0" "libcurl4" "fonts-dejavu-core" "libgl1"
    "libegl1")
  string(FIND "${control}" "${dep}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${dep}:\n${control}")
  endif()
endforeach()
foreach(f ./usr/bin/parkour ./usr/share/parkour/audio/clips.json
    ./usr/share/applications/${APP_ID}.desktop ./usr/share/icons/hicolor/512x512/apps/${APP_ID}.png)
  string(FIND "${contents}" " ${f}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${f}:\n${contents}")
  endif()
endforeach()

# Passed: the scratch tree goes (a failure keeps it to look at).
file(REMOVE_RECURSE "${WORK}")
