# The web build: the same engine, game, renderer and audio compiled with Emscripten into
# build/<dir>/site/, a folder any static web server can serve (scripts/web does).
#   tenrooms.js, tenrooms.wasm   the program
#   tenrooms.data                the packaged assets, preloaded into the file system at /assets
#   index.html, manifest, icons  the page and what a phone needs to add it to the home screen
#   sw.js                        the service worker that keeps every file for offline play
#   X.br, X.gz                   compressed copies of each file X, for the server to send
set(TENROOMS_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(_web ${CMAKE_SOURCE_DIR}/app/web)

# Header-only host libraries are reached through links (see app/web/cmake/nlohmann_jsonConfig).
set(_host_headers ${CMAKE_BINARY_DIR}/host-headers)
if(NOT EXISTS ${_host_headers}/stb)
  file(MAKE_DIRECTORY ${_host_headers})
  file(CREATE_LINK /usr/include/stb ${_host_headers}/stb SYMBOLIC)
endif()
target_include_directories(tenrooms_engine SYSTEM PUBLIC ${_host_headers})

# The headless program and the sound tool are not part of the web build.
set_target_properties(tenrooms tenrooms_headless tenrooms_render_sound PROPERTIES EXCLUDE_FROM_ALL TRUE)

add_executable(tenrooms_web
  ${_web}/WebMain.cpp ${_web}/WebShell.cpp ${_web}/WebLog.cpp ${_web}/WebPrefs.cpp
  ${_web}/WebDevice.cpp ${_web}/WebSynth.cpp ${_web}/TestHook.cpp ${_web}/AdBreak.cpp
  ${CMAKE_SOURCE_DIR}/app/GameApp.cpp)
target_link_libraries(tenrooms_web PRIVATE tenrooms_game tenrooms_render tenrooms_openal)
target_compile_options(tenrooms_web PRIVATE ${TENROOMS_WARNINGS})
set_target_properties(tenrooms_web PROPERTIES
  OUTPUT_NAME tenrooms SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TENROOMS_SITE_DIR})
# No code of the game throws, so the program carries no exception tables; nothing asks for
# a type at run time, so it carries no type information either. Outside a Debug build it is
# compiled for size and optimised across files when linked (with the small allocator).
set(_web_size_flags)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_web_size_flags -Oz -flto)
  target_link_options(tenrooms_web PRIVATE -Oz -flto -sMALLOC=emmalloc)
endif()
foreach(t tenrooms_engine tenrooms_game tenrooms_render tenrooms_openal tenrooms_web)
  target_compile_options(${t} PRIVATE -fno-exceptions -fno-rtti ${_web_size_flags})
endforeach()
# The page runs no asset checks and no solver, the only readers of the rooms' model of moves.
target_compile_definitions(tenrooms_game PUBLIC TENROOMS_NO_PROGRESS_MODEL)

# The package holds the assets one kind after another (templates, sounds, pictures, the font), not
# in the folder's order: like files side by side compress better as one stream (some 3 % here).
# emcc reads the list from a response file, as it is too long for one command line.
set(_preload ${CMAKE_BINARY_DIR}/preload.rsp)
set(_packaged)
foreach(f IN LISTS _outputs TENROOMS_FONT)
  file(RELATIVE_PATH rel ${TENROOMS_ASSET_DIR} ${f})
  get_filename_component(ext ${f} LAST_EXT)
  list(APPEND _packaged "${ext}|${rel}")
endforeach()
list(SORT _packaged)
set(_preload_args)
foreach(entry IN LISTS _packaged)
  string(REGEX REPLACE "^[^|]*\\|" "" rel "${entry}")
  string(APPEND _preload_args "--preload-file \"${TENROOMS_ASSET_DIR}/${rel}@/assets/${rel}\"\n")
endforeach()
file(GENERATE OUTPUT ${_preload} CONTENT "${_preload_args}")
target_link_options(tenrooms_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  "@${_preload}")
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_link_options(tenrooms_web PRIVATE -sASSERTIONS=1)
else()
  # Less of the runtime's JavaScript: only the page settings index.html gives, no GL error
  # bookkeeping, no fallbacks for browsers without TextDecoder, no eval.
  target_link_options(tenrooms_web PRIVATE -sASSERTIONS=0 --closure 0
    -sINCOMING_MODULE_JS_API=canvas,setStatus,preRun,locateFile,instantiateWasm -sGL_TRACK_ERRORS=0
    -sTEXTDECODER=2 -sDYNAMIC_EXECUTION=0)
endif()
# OpenAL's calls on WebAudio: the few the engine makes, in place of Emscripten's whole emulation.
# The sounds' worker, and the program's compiling that keeps the module for it.
set(_openal_js ${_web}/openal_webaudio.js)
set(_synth_js ${_web}/synth_worker.js)
# And the warm-up of the browser's drawing while the files download.
set(_instantiate_js ${_web}/instantiate_wasm.js)
set(_warm_js ${_web}/warm_up.js)
target_link_options(tenrooms_web PRIVATE "SHELL:--js-library ${_openal_js}"
  "SHELL:--js-library ${_synth_js}" "SHELL:--pre-js ${_instantiate_js}"
  "SHELL:--pre-js ${_warm_js}")
set_property(TARGET tenrooms_web APPEND PROPERTY LINK_DEPENDS ${_openal_js} ${_synth_js}
  ${_instantiate_js} ${_warm_js})
add_dependencies(tenrooms_web assets)
# After the link: the package's id made from its contents, the JavaScript shrunk by terser
# (tools/minify_js, installed by scripts/setup; without it the JavaScript stays as it is).
set(_minify ${CMAKE_SOURCE_DIR}/tools/minify_js)
find_program(TENROOMS_NODE node)
set(_minify_command)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND TENROOMS_NODE AND
   EXISTS ${_minify}/node_modules/terser/package.json)
  set(_minify_command COMMAND ${TENROOMS_NODE} ${_minify}/minify.mjs $<TARGET_FILE:tenrooms_web>)
elseif(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  message(STATUS "tenrooms.js is not minified: run scripts/setup (it installs tools/minify_js)")
endif()
# Binaryen's optimiser once more, until it finds nothing left to shrink.
find_program(TENROOMS_WASM_OPT wasm-opt)
set(_wasm_opt_command)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND TENROOMS_WASM_OPT)
  set(_wasm ${TENROOMS_SITE_DIR}/tenrooms.wasm)
  set(_wasm_opt_command COMMAND ${TENROOMS_WASM_OPT} -Oz --converge --enable-bulk-memory
      --enable-sign-ext --enable-mutable-globals ${_wasm} -o ${_wasm})
endif()
add_custom_command(TARGET tenrooms_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DJS=$<TARGET_FILE:tenrooms_web> -DDATA=${TENROOMS_SITE_DIR}/tenrooms.data
          -P ${_web}/StablePackageId.cmake
  ${_minify_command} ${_wasm_opt_command} VERBATIM)
# The preloaded package is made when linking: relink when an asset changes.
set_property(TARGET tenrooms_web APPEND PROPERTY LINK_DEPENDS ${_outputs} ${_preload})
if(TENROOMS_FONT)
  set_property(TARGET tenrooms_web APPEND PROPERTY LINK_DEPENDS ${TENROOMS_FONT})
endif()

# The page, its manifest and its icons (rendered from one SVG).
set(_logo ${CMAKE_SOURCE_DIR}/assets/art/screens/logo.svg)
add_custom_command(OUTPUT ${TENROOMS_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DSITE=${TENROOMS_SITE_DIR} -DTEMPLATE=${_web}/site/index.html.in
          -DLOGO=${_logo} -DICON=${_web}/site/icon.svg -P ${_web}/MakeIndex.cmake
  DEPENDS ${_web}/site/index.html.in ${_logo} ${_web}/site/icon.svg ${_web}/MakeIndex.cmake
  VERBATIM)
set(_site_files ${TENROOMS_SITE_DIR}/index.html)
foreach(f manifest.webmanifest)
  add_custom_command(OUTPUT ${TENROOMS_SITE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_web}/site/${f} ${TENROOMS_SITE_DIR}/${f}
    DEPENDS ${_web}/site/${f} VERBATIM)
  list(APPEND _site_files ${TENROOMS_SITE_DIR}/${f})
endforeach()
foreach(size 180 192 512)
  set(out ${TENROOMS_SITE_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TENROOMS_SITE_DIR}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${_web}/site/icon.svg
    DEPENDS ${_web}/site/icon.svg VERBATIM)
  list(APPEND _site_files ${out})
endforeach()

# The service worker names its cache after a digest of every file it keeps, so a new build
# replaces the old files on the next visit and an unchanged one is not fetched again. Then every
# file gets its brotli and gzip copies beside it, for a server to send (app/web/serve.py does).
set(_site_stamp ${CMAKE_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${TENROOMS_SITE_DIR}/sw.js ${_site_stamp}
  COMMAND ${CMAKE_COMMAND} -DSITE=${TENROOMS_SITE_DIR} -DTEMPLATE=${_web}/site/sw.js.in
          -P ${_web}/MakeServiceWorker.cmake
  COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/precompress ${TENROOMS_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_site_stamp}
  DEPENDS tenrooms_web $<TARGET_FILE:tenrooms_web> ${_site_files} ${_web}/site/sw.js.in
          ${_web}/MakeServiceWorker.cmake ${CMAKE_SOURCE_DIR}/tools/precompress
  COMMENT "Writing the service worker and the compressed copies" VERBATIM)
add_custom_target(web_site ALL DEPENDS ${TENROOMS_SITE_DIR}/sw.js ${_site_stamp})
