# The build's own settings and the pages it ships about itself.
#
# TENROOMS_STORE_PAGE_URL, TENROOMS_PRIVACY_POLICY_URL: the two addresses the game opens. Left
# empty, "More games" on the ending screen opens the game's own about page and the settings
# window shows the privacy policy shipped with the game.
# TENROOMS_VERSION: the version the about page gives.
set(TENROOMS_STORE_PAGE_URL "" CACHE STRING
    "The game's store page (https://...), opened by More games; empty: the game's about page")
set(TENROOMS_PRIVACY_POLICY_URL "" CACHE STRING
    "The privacy policy's address (https://...); empty: the policy shipped with the game")
set(TENROOMS_VERSION "1.0" CACHE STRING "The game's version, on its about page")
foreach(_setting TENROOMS_STORE_PAGE_URL TENROOMS_PRIVACY_POLICY_URL)
  # Written into a C++ string: only a plain web address, nothing that could end the string.
  if(NOT "${${_setting}}" STREQUAL "" AND NOT "${${_setting}}" MATCHES "^https?://[^\"\\\\ \t\r\n]+$")
    message(FATAL_ERROR "${_setting} must be empty or an http(s) address: '${${_setting}}'")
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/game/core/BuildSettings.cpp.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.cpp @ONLY)
target_sources(tenrooms_game PRIVATE ${CMAKE_BINARY_DIR}/generated/BuildSettings.cpp)

# The about page: the version, then the licence and notices of the font and of every library the
# program links or compiles in, as Debian's copyright files give them (tools/make_notices).
# TENROOMS_ABOUT_PAGE is where it is written; the shells ship it (the desktop beside its
# program, the web build as a page of the site).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_notices_headers /usr/include/nlohmann/json.hpp /usr/include/stb/stb_image.h)
function(tenrooms_about_page target out)
  set(_args --name "Ten Rooms" --version ${TENROOMS_VERSION} --out ${out})
  foreach(f IN LISTS _notices_headers TENROOMS_FONT_FILE ARGN)
    list(APPEND _args --file ${f})
  endforeach()
  if(NOT EMSCRIPTEN)
    list(APPEND _args --binary $<TARGET_FILE:${target}>)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_notices ${_args}
    VERBATIM)
endfunction()

# The desktop build ships the page beside its program; the web build as a page of its site
# (written before the service worker lists the site's files), with Emscripten's runtime.
if(TENROOMS_DESKTOP AND TARGET tenrooms_desktop)
  tenrooms_about_page(tenrooms ${CMAKE_BINARY_DIR}/about.html)
endif()
if(EMSCRIPTEN)
  tenrooms_about_page(tenrooms_web ${TENROOMS_SITE_DIR}/about.html ${EMSCRIPTEN_ROOT_PATH}/emcc.py)
endif()
