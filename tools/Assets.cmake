# Packages the authored assets into ${TENROOMS_ASSET_DIR}, under their resource paths:
#   assets/**/*.json      copied            (scenes/, GameScenes/, about/, hints/); without
#                                           layout whitespace in the web build (tools/pack_json)
#   assets/art/**/X.svg   -> X.png          rendered with rsvg-convert (tools/render_svg), only
#                                           when the SVG or a thing it places changed
#                         -> X.svg          in the web build instead: text as outlines, for the
#                                           browser to rasterise (tools/web_svg)
#   assets/art/things/    not packaged: shared drawings the pictures place by reference, inlined
#                                           into each of them by both tools (tools/svg_things.py);
#                                           a depfile tells the build which pictures use which
#   assets/audio/X.sound  -> sound/X.sound  copied: the game's synth renders the score when it
#                                           first needs it (engine/data/SoundScore.h)
if(EMSCRIPTEN)
  # A folder of its own: the web package must not carry the desktop's PNGs.
  set(TENROOMS_ASSET_DIR ${CMAKE_BINARY_DIR}/web-assets CACHE INTERNAL "packaged assets")
else()
  set(TENROOMS_ASSET_DIR ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "packaged assets")
endif()
set(_asset_src ${CMAKE_SOURCE_DIR}/assets)

find_program(RSVG_CONVERT rsvg-convert)
find_program(FC_MATCH fc-match)
# Debian's python3 has fontTools; a python on PATH (pyenv, venv) may not.
set(TENROOMS_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools for the font tools")

file(GLOB_RECURSE _json CONFIGURE_DEPENDS RELATIVE ${_asset_src}
  ${_asset_src}/scenes/*.json ${_asset_src}/GameScenes/*.json ${_asset_src}/about/*.json
  ${_asset_src}/hints/*.json)
file(GLOB_RECURSE _svg CONFIGURE_DEPENDS RELATIVE ${_asset_src}/art ${_asset_src}/art/*.svg)
list(FILTER _svg EXCLUDE REGEX "^things/")
set(_svg_tools ${CMAKE_SOURCE_DIR}/tools/svg_things.py)
set(_depdir ${CMAKE_BINARY_DIR}/svg-deps)

set(_outputs)
foreach(f IN LISTS _json)
  set(out ${TENROOMS_ASSET_DIR}/${f})
  if(EMSCRIPTEN)
    # The web package carries the JSON without its layout (tools/pack_json): fewer bytes to fetch.
    add_custom_command(OUTPUT ${out}
      COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/pack_json ${_asset_src}/${f} ${out}
      DEPENDS ${_asset_src}/${f} ${CMAKE_SOURCE_DIR}/tools/pack_json VERBATIM)
  else()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_asset_src}/${f} ${out}
      DEPENDS ${_asset_src}/${f} VERBATIM)
  endif()
  list(APPEND _outputs ${out})
endforeach()

if(EMSCRIPTEN)
  if(_svg AND NOT FC_MATCH)
    message(FATAL_ERROR "fc-match is missing: run scripts/setup (it installs fontconfig)")
  endif()
  foreach(f IN LISTS _svg)
    set(out ${TENROOMS_ASSET_DIR}/${f})
    set(dep ${_depdir}/${f}.d)
    get_filename_component(depdir ${dep} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${depdir}
      COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_svg ${_asset_src}/art/${f} ${out}
              ${dep}
      DEPENDS ${_asset_src}/art/${f} ${CMAKE_SOURCE_DIR}/tools/web_svg ${_svg_tools}
      DEPFILE ${dep} VERBATIM)
    list(APPEND _outputs ${out})
  endforeach()
else()
  if(_svg AND NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing: run scripts/setup (it installs librsvg2-bin)")
  endif()
  foreach(f IN LISTS _svg)
    string(REGEX REPLACE "\\.svg$" ".png" png ${f})
    set(out ${TENROOMS_ASSET_DIR}/${png})
    set(dep ${_depdir}/${f}.d)
    get_filename_component(depdir ${dep} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${depdir}
      COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/render_svg ${RSVG_CONVERT}
              ${_asset_src}/art/${f} ${out} ${dep}
      DEPENDS ${_asset_src}/art/${f} ${CMAKE_SOURCE_DIR}/tools/render_svg ${_svg_tools}
      DEPFILE ${dep} VERBATIM)
    list(APPEND _outputs ${out})
  endforeach()
endif()

# Sounds: each assets/audio/NAME.sound is a score, shipped as it is.
file(GLOB _sounds CONFIGURE_DEPENDS RELATIVE ${_asset_src}/audio ${_asset_src}/audio/*.sound)
foreach(f IN LISTS _sounds)
  set(out ${TENROOMS_ASSET_DIR}/sound/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_asset_src}/audio/${f} ${out}
    DEPENDS ${_asset_src}/audio/${f} VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

# What the package holds, and nothing else: a file deleted from assets/ leaves no stale copy. The
# list is rewritten only when it changes, so the prune runs only after a change.
list(JOIN _outputs "\n" _listed)
set(_packaged ${CMAKE_BINARY_DIR}/assets-packaged.txt)
file(CONFIGURE OUTPUT ${_packaged} CONTENT "${_listed}\n" @ONLY)
set(_pruned ${CMAKE_BINARY_DIR}/assets-pruned.stamp)
add_custom_command(OUTPUT ${_pruned}
  COMMAND ${CMAKE_COMMAND} -DDIR=${TENROOMS_ASSET_DIR} -DLIST=${_packaged}
          -P ${CMAKE_SOURCE_DIR}/tools/PruneAssets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${_pruned}
  DEPENDS ${_outputs} ${_packaged} ${CMAKE_SOURCE_DIR}/tools/PruneAssets.cmake VERBATIM)
add_custom_target(assets ALL DEPENDS ${_outputs} ${_pruned})
