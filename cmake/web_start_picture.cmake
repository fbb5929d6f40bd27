# Renders the start scene's first picture for the browser page's loading screen, with the desktop
# build's game (scripts/web builds it first): the page shows it while the program downloads and
# compiles, so that the start looks as one from the first paint. 1728x720 is 2.4:1, as wide as a
# phone: the game keeps its vertical field of view and lays its UI out by the height at these
# shapes, so any screen from 16:9 to 2.4:1 sees exactly a centred crop of it.
# A machine that cannot render it (no GL) builds the page without it: the page then shows its
# plain loading panel, and the start scene waits its whole time after the game's first frame.
# Usage: cmake -DGAME=path/to/parkour -DOUT=site/start.png -DSCRATCH=dir -P web_start_picture.cmake
file(REMOVE "${OUT}")
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT EXISTS "${GAME}")
  message(WARNING "start picture: no desktop game at ${GAME}; the page goes without it")
  return()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    "${GAME}" --data-dir "${SCRATCH}" --size 1728x720 --after 0.05 --screenshot "${OUT}"
  RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out TIMEOUT 120)
file(REMOVE_RECURSE "${SCRATCH}")
if(_result EQUAL 0 AND EXISTS "${OUT}")
  # The game keeps its screenshots to its user; this one is a file of the site.
  file(CHMOD "${OUT}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
else()
  file(REMOVE "${OUT}")
  string(LENGTH "${_out}" _length)
  if(_length GREATER 600)
    math(EXPR _from "${_length} - 600")
    string(SUBSTRING "${_out}" ${_from} 600 _out)
  endif()
  message(WARNING "start picture: the desktop game could not render it (${_result}); the page "
    "goes without it:\n${_out}")
endif()
