# A folder's headers are seen only by the targets that link the folder's library. Each folder is
# linked (a symbolic link) into an include root of its own under the build tree, and that root is
# an include directory of the folder's targets, passed on to whoever links them. A header of a
# folder the target does not link (directly or through a PUBLIC link) is not found: the link graph
# is the layering, and the compiler enforces it.
#
#   pk_folder_headers(<target> [FOLDER <dir relative to the source root>])
#
# FOLDER defaults to the folder of the calling CMakeLists. Two targets of one folder share its
# root, so every header is reached by one path only.
function(pk_folder_headers target)
  cmake_parse_arguments(ARG "" "FOLDER" "" ${ARGN})
  if(ARG_FOLDER)
    set(dir "${CMAKE_SOURCE_DIR}/${ARG_FOLDER}")
  else()
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
  string(REPLACE "/" "." key "${rel}")
  set(root "${CMAKE_BINARY_DIR}/include/${key}")
  set(link "${root}/${rel}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target_dir)
    if(NOT target_dir STREQUAL dir)
      file(REMOVE "${link}")
    endif()
  endif()
  if(NOT IS_SYMLINK "${link}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${dir}" "${link}" SYMBOLIC)
  endif()
  # Remembered for the layering.headers.* tests: every header of a folder compiles with its
  # targets' own flags.
  set_property(GLOBAL APPEND PROPERTY PK_HEADER_FOLDERS "${rel}")
  set_property(GLOBAL APPEND PROPERTY "PK_HEADER_TARGETS_${key}" ${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
