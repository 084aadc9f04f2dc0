# Removes from a packaged asset folder the files the build no longer makes: a template, picture
# or sound deleted from assets/ goes from the package too, so that nothing (the asset checks, the
# game) reads a stale copy. Only the kinds the build packages are touched (.json, .png, .svg,
# .sound); anything else there (the font) stays.
# cmake -DDIR=<package> -DLIST=<file of the packaged paths, one a line> -P PruneAssets.cmake
cmake_minimum_required(VERSION 3.20)
file(STRINGS ${LIST} expected)
file(GLOB_RECURSE present LIST_DIRECTORIES false ${DIR}/*.json ${DIR}/*.png ${DIR}/*.svg
     ${DIR}/*.sound)
foreach(f IN LISTS present)
  if(NOT f IN_LIST expected)
    message(STATUS "assets: removing ${f}, which assets/ no longer holds")
    file(REMOVE ${f})
  endif()
endforeach()
