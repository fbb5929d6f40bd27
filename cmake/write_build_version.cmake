# Writes OUT: the commit the game is built from, for --version and crash reports. Run at every
# build; the file is rewritten only when the commit changes, so nothing rebuilds needlessly.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND NOT head STREQUAL "")
    set(commit "${head}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain
      --untracked-files=no OUTPUT_VARIABLE dirty ERROR_QUIET)
    if(NOT dirty STREQUAL "")
      string(APPEND commit "-modified")
    endif()
  endif()
endif()
set(text "// Made by cmake/write_build_version.cmake at build time.\n#include \"app/build_version.h\"\n\nnamespace pk {\nconst char* const kBuildVersion = \"${VERSION}\";\nconst char* const kBuildCommit = \"${commit}\";\n}  // namespace pk\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE "${OUT}" "${text}")
endif()
