cmake_minimum_required(VERSION 3.20)
# A windowed start on an X server whose GL refuses the game's context (indirect rendering here):
# one line of ours saying why, then the headless fallback, never the X library's exit.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIP: xvfb-run is not installed")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND ${XVFB_RUN} -a ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_INDIRECT=1 SDL_AUDIODRIVER=dummy
    --unset=SDL_VIDEODRIVER "${EXE}" --frames 5 --data-dir "${WORK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
set(all "${out}${err}")
if(all MATCHES "INFO: window: ")
  message("SKIP: this X server gives the context after all; nothing to refuse here")
  return()
endif()
foreach(line "window: cannot create an OpenGL 3.3 core context: the X server refused the OpenGL context"
             "no window could be opened: running headless")
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${line}\n--- output ---\n${all}")
  endif()
endforeach()
if(all MATCHES "X Error of failed request")
  message(FATAL_ERROR "the X library's own error handler ran\n--- output ---\n${all}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}, expected 0\n--- output ---\n${all}")
endif()
