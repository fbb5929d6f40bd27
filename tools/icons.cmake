# The launcher icons, drawn at build time from the same shapes as the window's icon.
add_executable(gen_icons gen_icons.cpp)
target_link_libraries(gen_icons PRIVATE parkour_icon PkgConfig::STB)

set(PARKOUR_ICON_DIR "${CMAKE_BINARY_DIR}/icons" CACHE INTERNAL "generated launcher icons")
add_custom_command(
  OUTPUT "${PARKOUR_ICON_DIR}/512x512/apps/${PARKOUR_APP_ID}.png"
  COMMAND gen_icons "${PARKOUR_ICON_DIR}" "${PARKOUR_APP_ID}"
  DEPENDS gen_icons
  COMMENT "Drawing the launcher icons"
  VERBATIM)
add_custom_target(icon_assets ALL DEPENDS "${PARKOUR_ICON_DIR}/512x512/apps/${PARKOUR_APP_ID}.png")
