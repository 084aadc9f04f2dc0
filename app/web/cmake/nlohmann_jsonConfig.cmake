# nlohmann_json for the web build. Emscripten must not see the host's /usr/include (its C headers
# would shadow Emscripten's own), so the header-only library is reached through a link to its
# folder alone, in a directory of the build.
set(_tenrooms_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_tenrooms_host_headers})
if(NOT EXISTS ${_tenrooms_host_headers}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_tenrooms_host_headers}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_tenrooms_host_headers})
endif()
set(nlohmann_json_FOUND TRUE)
