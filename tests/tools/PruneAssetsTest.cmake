# The package prune removes a packaged kind of file the build no longer makes, and keeps the
# files the build makes and the kinds it does not package.
# cmake -DSOURCE=... -DWORK=... -P PruneAssetsTest.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/pkg/GameScenes ${WORK}/pkg/icons ${WORK}/pkg/fonts)
foreach(f GameScenes/room1.json GameScenes/gone.json icons/icon0.png icons/gone.png
          fonts/game.ttf)
  file(WRITE ${WORK}/pkg/${f} "x")
endforeach()
file(WRITE ${WORK}/list.txt "${WORK}/pkg/GameScenes/room1.json\n${WORK}/pkg/icons/icon0.png\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${WORK}/pkg -DLIST=${WORK}/list.txt
                        -P ${SOURCE}/tools/PruneAssets.cmake RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the prune failed")
endif()
foreach(f GameScenes/room1.json icons/icon0.png fonts/game.ttf)
  if(NOT EXISTS ${WORK}/pkg/${f})
    message(FATAL_ERROR "the prune removed ${f}, which the build makes or does not package")
  endif()
endforeach()
foreach(f GameScenes/gone.json icons/gone.png)
  if(EXISTS ${WORK}/pkg/${f})
    message(FATAL_ERROR "the prune left ${f}, which the build no longer makes")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
