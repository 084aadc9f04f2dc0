# Writes SITE/sw.js from TEMPLATE: @FILES@ becomes the list of every file of the site, and
# @VERSION@ a digest of their contents.
file(GLOB _files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM _files sw.js)
# The precompressed copies are the server's business, not the page's.
list(FILTER _files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT _files)
set(_digests "")
set(FILES "    \"./\",\n")
foreach(f IN LISTS _files)
  file(SHA256 ${SITE}/${f} _d)
  string(APPEND _digests "${f}:${_d}\n")
  string(APPEND FILES "    \"./${f}\",\n")
endforeach()
string(SHA256 _all "${_digests}")
string(SUBSTRING ${_all} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
