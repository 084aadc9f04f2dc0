# The host's nlohmann_json (Debian's package) is version 3.
set(PACKAGE_VERSION 3.11)
if(PACKAGE_FIND_VERSION_MAJOR EQUAL 3)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
