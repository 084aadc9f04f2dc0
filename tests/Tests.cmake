# Unit tests (one GoogleTest program) and driver scenarios (one ctest each).
find_package(GTest REQUIRED)
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/engine/*.cpp tests/game/*.cpp)
add_executable(tenrooms_tests ${TEST_SOURCES})
target_link_libraries(tenrooms_tests PRIVATE tenrooms_headless tenrooms_test_paths GTest::gtest
                      GTest::gtest_main)
target_compile_options(tenrooms_tests PRIVATE ${TENROOMS_WARNINGS})
add_dependencies(tenrooms_tests assets)
include(GoogleTest)
gtest_discover_tests(tenrooms_tests DISCOVERY_TIMEOUT 60)

# Each scenario script runs the real program headless; a failing line exits 1.
file(GLOB SCENARIOS CONFIGURE_DEPENDS tests/scenarios/*.txt)
foreach(s IN LISTS SCENARIOS)
  get_filename_component(name ${s} NAME_WE)
  add_test(NAME scenario.${name}
    COMMAND tenrooms --headless --data-dir ${CMAKE_BINARY_DIR}/scenario-data/${name} --fresh
            --assets ${TENROOMS_ASSET_DIR} --script ${s})
endforeach()

add_test(NAME check_assets COMMAND tenrooms --check-assets --assets ${TENROOMS_ASSET_DIR})

# A folder with broken files must fail the check, with messages naming them.
add_test(NAME check_assets_reports_broken_files
  COMMAND tenrooms --check-assets --assets ${CMAKE_SOURCE_DIR}/tests/data/smoke)
set_tests_properties(check_assets_reports_broken_files PROPERTIES
  PASS_REGULAR_EXPRESSION "GameScenes/bad.json: object 'Root/A': duplicate name")

# Authored JSON stays in the one layout tools/format_json writes; the tool has its own tests.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME json_layout
  COMMAND ${Python3_EXECUTABLE} tools/format_json --check assets tests/data
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME format_json COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/format_json_test.py)
# Shared drawings placed by reference and inlined into each picture (tools/svg_things.py).
add_test(NAME svg_things COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tests/tools/svg_things_test.py)
add_test(NAME prune_assets COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
         -DWORK=${CMAKE_BINARY_DIR}/prune_assets_test -P ${CMAKE_SOURCE_DIR}/tests/tools/PruneAssetsTest.cmake)
# The web site's compressed copies and the local server that sends them (needs python3-brotli).
add_test(NAME web_serve COMMAND ${TENROOMS_PYTHON} ${CMAKE_SOURCE_DIR}/tests/tools/serve_test.py)

# Each row breaks one packaged file in a copy of the assets (edits as in
# tests/check_assets_mutations.py) and expects the check to name the problem.
function(check_assets_mutation name file expected)
  add_test(NAME check_assets_mutation.${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/check_assets_mutations.py
            $<TARGET_FILE:tenrooms> ${TENROOMS_ASSET_DIR} ${file} ${ARGN})
  set_tests_properties(check_assets_mutation.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected}")
endfunction()

check_assets_mutation(room3_closedoor_unnamed GameScenes/room3.json
  "GameScenes/room3.json: object 'room3': field 'closedoor' of Room3Manager is not bound, and no object below 'room3' is named 'closedoor'"
  rename:room3/closedoor:closedoor_gone unbind:room3:Room3Manager:closedoor)
# Lock solutions: a token no button appends, a colour the grid does not have, none at all.
check_assets_mutation(cake_solution_token_without_button GameScenes/room2_shelf1.json
  "GameScenes/room2_shelf1.json: object 'room2_shelf1': Room2_shelf1Manager: the lock's solution 'solution' \"deahfz\" is not made of its buttons' tokens"
  set:room2_shelf1:Room2_shelf1Manager:solution:deahfz)
check_assets_mutation(table_solution_colour_without_button GameScenes/room1_table.json
  "GameScenes/room1_table.json: object 'room1_table': Room1_tableManager: the lock's solution 'solution': row b cannot reach 'g', no object of this file calls 'Onclick_bb'"
  drop:room1_table/bb:button)
check_assets_mutation(lamp_solution_missing GameScenes/room4_lamp.json
  "GameScenes/room4_lamp.json: object 'room4_lamp': Room4_lampManager: the lock's solution 'solution' is not authored"
  unbind:room4_lamp:Room4_lampManager:solution)
# The house as a whole: an item's picture or view gone, a room moved to that has no template
# (gone, or no regular file to read), and what that leaves placed or spent nowhere.
check_assets_mutation(item_icon_missing icons/icon5.png
  "icons/icon5: item 5 \\(placed by GameScenes/room3_un.json: object 'room3_un': Room3_unManager handler 'OnGetitem5'\\) has no icon"
  delete)
check_assets_mutation(item_view_missing about/Item12.json
  "about/Item12.json: item 12 \\(placed by GameScenes/room7.json: object 'room7': Room7Manager handler 'OnGetItem12'\\) has no item view"
  delete)
check_assets_mutation(room_template_missing GameScenes/room9_pool.json
  "GameScenes/room9.json: object 'room9/[a-z_]+': MoveMethod handler 'Gotoroom9_pool' moves to room 'room9_pool', which has no template GameScenes/room9_pool.json.*item 13 \\(placed by GameScenes/room7.json: object 'room7': Room7Manager handler 'OnGetItem13'\\) is spent nowhere.*item 14 is in the item catalogue, but no pickup or handler"
  delete)
check_assets_mutation(room_template_fifo GameScenes/room9.json
  "GameScenes/room9.json: not a regular file \\(a link, FIFO or device\\)" fifo)
check_assets_mutation(room_template_zero_link GameScenes/room8.json
  "GameScenes/room8.json: not a regular file \\(a link, FIFO or device\\)" zero)
# Sound scores, read as the synth reads them in play: no score at all, a length that is no number.
check_assets_mutation(score_not_a_score sound/se1.sound
  "sound/se1.sound: line 1: beat and length are finite numbers \\(this\\): this is not a score"
  "write:this is not a score")
check_assets_mutation(score_length_nan sound/bgm0.sound
  "sound/bgm0.sound: line 1: length is 'N bars' or 'N s', N above 0 \\(nan\\): length nan s"
  "write:length nan s\\nvoice v\\n0 1 v A4")
