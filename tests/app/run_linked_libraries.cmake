cmake_minimum_required(VERSION 3.20)
# The libraries the game's binary names for the loader to map at every start, --help included:
# only those each start needs. The window's (SDL, GL, X, sound) and SQLite are opened at run time
# when a window, a sound card or the preference store is wanted; a new entry here is one more
# library every start pays for, and needs a reason beside it.
set(allowed
  libBulletCollision libLinearMath  # physics: every headless run builds a world
  libstdc++ libm libgcc_s libc)     # the C++ and C runtimes
if(SANITIZE)
  list(APPEND allowed libasan libubsan)
endif()
if(NOT READELF)
  message(FATAL_ERROR "readelf is needed to read the binary's dynamic section")
endif()
execute_process(COMMAND "${READELF}" -d "${EXE}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${EXE} failed (${rc})")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" lines "${dynamic}")
if(NOT lines)
  message(FATAL_ERROR "no NEEDED entries read from ${EXE}:\n${dynamic}")
endif()
set(unexpected "")
foreach(line ${lines})
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" lib "${line}")
  string(REGEX REPLACE "\\.so.*$" "" stem "${lib}")
  list(FIND allowed "${stem}" at)
  if(at EQUAL -1 AND NOT stem MATCHES "^ld-linux")  # the loader itself
    list(APPEND unexpected "${lib}")
  endif()
endforeach()
if(unexpected)
  message(FATAL_ERROR "the game links libraries every start would map: ${unexpected}\n"
    "(open them at run time where they are used, or add them to ${CMAKE_CURRENT_LIST_FILE} with "
    "the reason every start needs them)\n${dynamic}")
endif()
message(STATUS "linked: ${lines}")
