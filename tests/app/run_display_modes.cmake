cmake_minimum_required(VERSION 3.20)
# Fullscreen and vsync in the game's window on an X server (Xvfb, a screen larger than the
# window): the Controls panel's choice reaches the window and the swap interval, is stored, and
# the next start opens that way; turned off, the start after opens windowed again.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIP: xvfb-run is not installed")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
# EGL: the X server's software GLX has no swap control at all, so vsync could not be seen.
function(start out)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-noreset -screen 0 1600x900x24" ${CMAKE_COMMAND} -E env
      --unset=SDL_VIDEODRIVER SDL_VIDEO_X11_FORCE_EGL=1 SDL_AUDIODRIVER=dummy
      "${EXE}" --data-dir "${WORK}" --frames 40 ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}\n${o}${e}")
  endif()
  set(${out} "${o}${e}" PARENT_SCOPE)
endfunction()
function(expect text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing: ${what}\n--- in ---\n${text}")
  endif()
endfunction()
function(expect_not text what)
  string(FIND "${text}" "${what}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "should not hold: ${what}\n--- in ---\n${text}")
  endif()
endfunction()

start(first --window --script "${FIXTURES}/display_modes_on.pks")
expect("${first}" "0 failed")
expect("${first}" "INFO: window: fullscreen, swap interval 1")
expect_not("${first}" "window: windowed")

start(second)
expect("${second}" "INFO: window: fullscreen, swap interval 1")
expect_not("${second}" "window: windowed")

start(third --window --script "${FIXTURES}/display_modes_off.pks")
expect("${third}" "0 failed")
expect("${third}" "INFO: window: windowed, swap interval 0")

start(fourth)
expect("${fourth}" "INFO: window: windowed, swap interval 0")
expect_not("${fourth}" "window: fullscreen")
file(REMOVE_RECURSE "${WORK}")
