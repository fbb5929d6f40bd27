cmake_minimum_required(VERSION 3.20)
# Runs EXE on a fresh Xvfb display of SCREEN (WIDTHxHEIGHTxDEPTH) through the X11 video driver.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIP: xvfb-run is not installed")
  return()
endif()
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-noreset -screen 0 ${SCREEN}" ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER
    SDL_VIDEO_X11_FORCE_EGL=1
    "${EXE}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}")
endif()
