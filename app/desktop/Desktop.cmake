# The desktop front end: adds the SDL2 window, the GLES2 renderer and OpenAL to `tenrooms`.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/desktop/*.cpp)
add_library(tenrooms_desktop STATIC ${DESKTOP_SOURCES})
target_link_libraries(tenrooms_desktop PUBLIC tenrooms_headless tenrooms_render tenrooms_openal
                      PkgConfig::SDL2 PkgConfig::EGL)
target_compile_options(tenrooms_desktop PRIVATE ${TENROOMS_WARNINGS})

target_link_libraries(tenrooms PRIVATE tenrooms_desktop)
target_compile_definitions(tenrooms PRIVATE TENROOMS_HAVE_DESKTOP=1)

if(TENROOMS_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/screenshots/Screenshots.cmake)
endif()
