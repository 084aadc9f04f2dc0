# Writes SITE/index.html from TEMPLATE with @LOGO@ replaced by the splash logo's SVG (LOGO), so
# the page's loading card shows the game's own picture before any file of the game arrives.
file(READ ${LOGO} _svg)
string(REGEX REPLACE "<!--[^>]*-->" "" _svg "${_svg}")
string(REGEX REPLACE "\n *" "" _svg "${_svg}")
string(REPLACE "<svg " "<svg aria-hidden=\"true\" " _svg "${_svg}")
set(LOGO "${_svg}")
configure_file(${TEMPLATE} ${SITE}/index.html @ONLY)
