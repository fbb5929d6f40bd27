# Writes SITE/files.json: the byte size of each downloaded file of the browser build, which the
# page checks so a truncated download is named instead of failing somewhere inside the game.
# Usage: cmake -DSITE=dir -P web_manifest.cmake
set(_entries "")
foreach(_name parkour.data parkour.wasm parkour.js)
  file(SIZE "${SITE}/${_name}" _size)
  list(APPEND _entries "\"${_name}\": ${_size}")
endforeach()
list(JOIN _entries ", " _body)
file(WRITE "${SITE}/files.json" "{${_body}}\n")
