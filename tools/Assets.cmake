# Packages the authored assets into ${TENROOMS_ASSET_DIR}, under their resource paths:
#   assets/**/*.json      copied            (scenes/, GameScenes/, about/)
#   assets/art/**/X.svg   -> X.png          rendered with rsvg-convert, only when the SVG changed
#   assets/audio/X.sound  -> sound/X.ogg    rendered by tools/make_sound (sox), see tools/render_sound.py
set(TENROOMS_ASSET_DIR ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "packaged assets")
set(_asset_src ${CMAKE_SOURCE_DIR}/assets)

find_program(RSVG_CONVERT rsvg-convert)
find_program(SOX sox)

file(GLOB_RECURSE _json CONFIGURE_DEPENDS RELATIVE ${_asset_src}
  ${_asset_src}/scenes/*.json ${_asset_src}/GameScenes/*.json ${_asset_src}/about/*.json)
file(GLOB_RECURSE _svg CONFIGURE_DEPENDS RELATIVE ${_asset_src}/art ${_asset_src}/art/*.svg)

set(_outputs)
foreach(f IN LISTS _json)
  set(out ${TENROOMS_ASSET_DIR}/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_asset_src}/${f} ${out}
    DEPENDS ${_asset_src}/${f} VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

if(_svg AND NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: run scripts/setup (it installs librsvg2-bin)")
endif()
foreach(f IN LISTS _svg)
  string(REGEX REPLACE "\\.svg$" ".png" png ${f})
  set(out ${TENROOMS_ASSET_DIR}/${png})
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} -o ${out} ${_asset_src}/art/${f}
    DEPENDS ${_asset_src}/art/${f} VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

# Sounds: each assets/audio/NAME.sound is a small sox recipe; tools/make_sound renders it.
file(GLOB _sounds CONFIGURE_DEPENDS ${_asset_src}/audio/*.sound)
foreach(src IN LISTS _sounds)
  get_filename_component(name ${src} NAME_WE)
  set(out ${TENROOMS_ASSET_DIR}/sound/${name}.ogg)
  if(NOT SOX)
    message(FATAL_ERROR "sox is missing: run scripts/setup")
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TENROOMS_ASSET_DIR}/sound
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make_sound ${src} ${out}
    DEPENDS ${src} ${CMAKE_SOURCE_DIR}/tools/make_sound ${CMAKE_SOURCE_DIR}/tools/render_sound.py
    VERBATIM)
  list(APPEND _outputs ${out})
endforeach()

add_custom_target(assets ALL DEPENDS ${_outputs})
