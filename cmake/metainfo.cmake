# The AppStream metainfo from packaging/<app id>.metainfo.xml. Its screenshots are the PNGs in
# packaging/screenshots/, listed at the address where a packager publishes them:
# PARKOUR_SCREENSHOT_URL_BASE (http or https, ending in a folder). Without one the metainfo lists
# no screenshots at all, rather than addresses that serve nothing. Also used by the packaging
# test in script mode.

# file name|caption; the first is the default screenshot.
set(PARKOUR_SCREENSHOTS
  "menu.png|The main menu"
  "forest.png|A forest course at the start of a level"
  "range.png|Aiming at targets on the shooting range")

# Writes `out` from `template` for `version`, with the screenshots under `base` (may be empty).
# Sets `error_var` to why `base` cannot be used, and then writes nothing.
function(parkour_write_metainfo template out version base error_var)
  set(${error_var} "" PARENT_SCOPE)
  set(PARKOUR_VERSION "${version}")
  set(PARKOUR_SCREENSHOT_LIST "")
  if(NOT base STREQUAL "")
    # A web address with a host, and nothing that would end or break the XML it goes into.
    if(NOT base MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/%+-]*)?$")
      set(${error_var} "PARKOUR_SCREENSHOT_URL_BASE must be an http(s) address of a folder \
(letters, digits and ._~/%+- after the host), got \"${base}\"" PARENT_SCOPE)
      return()
    endif()
    if(NOT base MATCHES "/$")
      string(APPEND base "/")
    endif()
    set(list "  <screenshots>\n")
    set(first TRUE)
    foreach(entry IN LISTS PARKOUR_SCREENSHOTS)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 file)
      list(GET parts 1 caption)
      if(first)
        string(APPEND list "    <screenshot type=\"default\">\n")
        set(first FALSE)
      else()
        string(APPEND list "    <screenshot>\n")
      endif()
      string(APPEND list "      <caption>${caption}</caption>\n"
        "      <image type=\"source\" width=\"1280\" height=\"720\">${base}${file}</image>\n"
        "    </screenshot>\n")
    endforeach()
    string(APPEND list "  </screenshots>")
    set(PARKOUR_SCREENSHOT_LIST "${list}")
  endif()
  configure_file("${template}" "${out}" @ONLY)
endfunction()
