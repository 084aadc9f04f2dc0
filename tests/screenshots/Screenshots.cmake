# Screenshot tests: render scenes with the real renderer offscreen (EGL surfaceless, so no
# display is needed) and compare them with the committed references in tests/screenshots/.
# After an intended change of the look: TENROOMS_UPDATE_SCREENSHOTS=1 ctest -R screenshot
set(_shots ${CMAKE_SOURCE_DIR}/tests/screenshots)

add_executable(png_compare ${_shots}/PngCompare.cpp)
target_link_libraries(png_compare PRIVATE tenrooms_engine)
target_compile_options(png_compare PRIVATE ${TENROOMS_WARNINGS})

function(tenrooms_screenshot_test name)
  cmake_parse_arguments(S "" "SCENE;SCRIPT" "" ${ARGN})
  add_test(NAME screenshot.${name}
    COMMAND ${CMAKE_COMMAND} -DTENROOMS=$<TARGET_FILE:tenrooms> -DCOMPARE=$<TARGET_FILE:png_compare>
            -DASSETS=${TENROOMS_ASSET_DIR} -DWORK=${CMAKE_BINARY_DIR}/screenshots/${name}
            -DREF=${_shots}/${name}.png -DNAME=${name} -DSCENE=${S_SCENE} -DSCRIPT=${S_SCRIPT}
            -P ${_shots}/RunScreenshot.cmake)
endfunction()

tenrooms_screenshot_test(RenderTest SCENE RenderTest)
if(EXISTS ${CMAKE_SOURCE_DIR}/assets/scenes/TitleScene.json)
  tenrooms_screenshot_test(TitleScene SCENE TitleScene)
endif()
file(GLOB _shot_scripts CONFIGURE_DEPENDS ${_shots}/*.txt)
foreach(script IN LISTS _shot_scripts)
  get_filename_component(name ${script} NAME_WE)
  tenrooms_screenshot_test(${name} SCRIPT ${script})
endforeach()

# Every lock shows its opening where the player looks, with motion on and off.
foreach(motion IN ITEMS on off)
  add_test(NAME screenshot.lock_openings_motion_${motion}
    COMMAND ${CMAKE_COMMAND} -DTENROOMS=$<TARGET_FILE:tenrooms> -DCOMPARE=$<TARGET_FILE:png_compare>
            -DASSETS=${TENROOMS_ASSET_DIR} -DWORK=${CMAKE_BINARY_DIR}/screenshots/lock_openings_${motion}
            -DWALKTHROUGH=${CMAKE_SOURCE_DIR}/tests/scenarios/whole_game.txt
            -DLOCKS=${CMAKE_SOURCE_DIR}/tools/solve/locks.txt -DMOTION=${motion}
            -P ${_shots}/RunLockOpenings.cmake)
endforeach()

# Every room view beside its close-ups, in each state (docs/rooms/pairs.txt): the screens are taken
# afresh and laid out, under build/<preset>/screenshots/room_pairs/pairs/.
add_test(NAME screenshot.room_pairs
  COMMAND ${CMAKE_COMMAND} -DTENROOMS=$<TARGET_FILE:tenrooms> -DASSETS=${TENROOMS_ASSET_DIR}
          -DWORK=${CMAKE_BINARY_DIR}/screenshots/room_pairs -DSOURCE=${CMAKE_SOURCE_DIR}
          -DPYTHON=${TENROOMS_PYTHON} -DRSVG=${RSVG_CONVERT}
          -P ${_shots}/RunRoomPairs.cmake)

# Unit tests of the desktop shell's pieces and of the renderer in an offscreen context.
find_package(GTest REQUIRED)
file(GLOB _desktop_tests CONFIGURE_DEPENDS ${_shots}/*Test.cpp)
add_executable(tenrooms_desktop_tests ${_desktop_tests})
target_link_libraries(tenrooms_desktop_tests PRIVATE tenrooms_desktop tenrooms_test_paths GTest::gtest
                      GTest::gtest_main)
target_compile_options(tenrooms_desktop_tests PRIVATE ${TENROOMS_WARNINGS})
add_dependencies(tenrooms_desktop_tests assets)
include(GoogleTest)
gtest_discover_tests(tenrooms_desktop_tests DISCOVERY_TIMEOUT 60)
