# Writes SITE/index.html from TEMPLATE with @LOGO@ replaced by the splash logo's SVG (LOGO), so
# the page's loading card shows the game's own picture before any file of the game arrives, and
# @ICON@ by the icon's SVG (ICON) as a data URL, so the tab's icon costs no request.
file(READ ${LOGO} _svg)
string(REGEX REPLACE "<!--[^>]*-->" "" _svg "${_svg}")
string(REGEX REPLACE "\n *" "" _svg "${_svg}")
string(REPLACE "<svg " "<svg aria-hidden=\"true\" " _svg "${_svg}")
set(LOGO "${_svg}")
file(READ ${ICON} _icon)
string(REGEX REPLACE "<!--[^>]*-->" "" _icon "${_icon}")
string(REGEX REPLACE "\n *" " " _icon "${_icon}")
string(REGEX REPLACE "> <" "><" _icon "${_icon}")
string(REPLACE "\"" "'" _icon "${_icon}")
string(REPLACE "#" "%23" _icon "${_icon}")
set(ICON "data:image/svg+xml,${_icon}")
configure_file(${TEMPLATE} ${SITE}/index.html @ONLY)
