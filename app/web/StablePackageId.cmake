# The file packager names each build's package with a random id (it keys the browser's cache of
# the package); this replaces it in JS with one made from the package's contents, so two builds
# of one tree give the same program and a returning player fetches only what changed.
#   cmake -DJS=tenrooms.js -DDATA=tenrooms.data -P StablePackageId.cmake
file(SHA256 ${DATA} _d)
string(SUBSTRING ${_d} 0 8 _a)
string(SUBSTRING ${_d} 8 4 _b)
string(SUBSTRING ${_d} 12 4 _c)
string(SUBSTRING ${_d} 16 4 _e)
string(SUBSTRING ${_d} 20 12 _f)
file(READ ${JS} _js)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${_a}-${_b}-${_c}-${_e}-${_f}\""
       _stable "${_js}")
if(_stable STREQUAL _js AND NOT _js MATCHES "\"package_uuid\":\"${_a}-")
  message(FATAL_ERROR "${JS} names no package id: the file packager's output has changed")
endif()
file(WRITE ${JS} "${_stable}")
