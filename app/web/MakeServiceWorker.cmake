# Writes SITE/sw.js from TEMPLATE: @FILES@ becomes the files the game needs to start offline with
# the SHA-256 of each (the page, under "./", is index.html), and @VERSION@ a digest of every file
# of the site. The icons are the browser's and the about page (the licences) is opened rarely:
# the worker keeps each when it is fetched, so a first visit does not download them.
file(GLOB _files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM _files sw.js)
# The precompressed copies are the server's business, not the page's.
list(FILTER _files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT _files)
set(_digests "")
set(FILES "")
foreach(f IN LISTS _files)
  file(SHA256 ${SITE}/${f} _d)
  string(APPEND _digests "${f}:${_d}\n")
  if(f STREQUAL "index.html")
    string(APPEND FILES "  \"./\": \"${_d}\",\n")
  elseif(NOT f MATCHES "^icon-" AND NOT f STREQUAL "about.html")
    string(APPEND FILES "  \"./${f}\": \"${_d}\",\n")
  endif()
endforeach()
string(SHA256 _all "${_digests}")
string(SUBSTRING ${_all} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
