# The GLES2 renderer (shared with the web build), the OpenAL audio, and the game's font subset.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)

file(GLOB RENDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/render/*.cpp)
add_library(tenrooms_render STATIC ${RENDER_SOURCES})
target_link_libraries(tenrooms_render PUBLIC tenrooms_engine PkgConfig::GLESV2)
target_compile_options(tenrooms_render PRIVATE ${TENROOMS_WARNINGS})

include(${CMAKE_SOURCE_DIR}/engine/openal/OpenAL.cmake)

# fonts/game.ttf: every glyph the game can show, cut from IPA P Gothic (the proportional face of
# IPA Gothic, so Latin text is not spaced like a typewriter) by tools/make_font, which fails the
# build when a text needs a character the font does not have.
set(TENROOMS_FONT_FILE "" CACHE FILEPATH "The IPA P Gothic font (ipagp.ttf) the subset is cut from")
if(NOT TENROOMS_FONT_FILE)
  if(FC_MATCH)
    execute_process(COMMAND ${FC_MATCH} -f "%{file}" IPAPGothic OUTPUT_VARIABLE _ipagp
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    get_filename_component(_ipagp "${_ipagp}" REALPATH)
  endif()
  if(NOT _ipagp MATCHES "ipagp\\.ttf$")
    file(GLOB _ipagp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
                     /usr/share/fonts/truetype/ipafont-gothic/ipagp.ttf)
  endif()
  if(NOT _ipagp)
    message(FATAL_ERROR "IPA P Gothic (ipagp.ttf) is missing: run scripts/setup (fonts-ipafont-gothic)")
  endif()
  set(TENROOMS_FONT_FILE ${_ipagp} CACHE FILEPATH "" FORCE)
endif()
file(GLOB_RECURSE _font_json CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
set(TENROOMS_FONT ${TENROOMS_ASSET_DIR}/fonts/game.ttf)
add_custom_command(OUTPUT ${TENROOMS_FONT}
  COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/make_font ${TENROOMS_FONT_FILE}
          ${CMAKE_SOURCE_DIR}/assets/font/texts.txt ${CMAKE_SOURCE_DIR}/assets ${TENROOMS_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_font ${CMAKE_SOURCE_DIR}/assets/font/texts.txt ${TENROOMS_FONT_FILE}
          ${_font_json}
  COMMENT "Cutting the game font subset" VERBATIM)
add_custom_target(font ALL DEPENDS ${TENROOMS_FONT})
add_dependencies(assets font)

if(TENROOMS_TESTS)
  find_package(GTest REQUIRED)
  file(GLOB RENDER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/render/*.cpp)
  add_executable(tenrooms_render_tests ${RENDER_TEST_SOURCES})
  target_link_libraries(tenrooms_render_tests PRIVATE tenrooms_render tenrooms_openal
                        tenrooms_headless tenrooms_test_paths GTest::gtest GTest::gtest_main)
  target_compile_options(tenrooms_render_tests PRIVATE ${TENROOMS_WARNINGS})
  add_dependencies(tenrooms_render_tests assets)
endif()

if(TENROOMS_TESTS)
  include(GoogleTest)
  gtest_discover_tests(tenrooms_render_tests DISCOVERY_TIMEOUT 60)
endif()
