# Unit tests (one GoogleTest program) and driver scenarios (one ctest each).
find_package(GTest REQUIRED)
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/engine/*.cpp tests/game/*.cpp)
add_executable(tenrooms_tests ${TEST_SOURCES})
target_link_libraries(tenrooms_tests PRIVATE tenrooms_headless GTest::gtest GTest::gtest_main)
target_compile_options(tenrooms_tests PRIVATE ${TENROOMS_WARNINGS})
target_compile_definitions(tenrooms_tests PRIVATE
  TENROOMS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
  TENROOMS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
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

# Each row breaks one packaged file in a copy of the assets (edits as in
# tests/check_assets_mutations.py) and expects the check to name the problem.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(check_assets_mutation name file expected)
  add_test(NAME check_assets_mutation.${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/check_assets_mutations.py
            $<TARGET_FILE:tenrooms> ${TENROOMS_ASSET_DIR} ${CMAKE_BINARY_DIR}/asset-mutations/${name}
            ${file} ${ARGN})
  set_tests_properties(check_assets_mutation.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected}")
endfunction()

check_assets_mutation(room3_closedoor_unnamed GameScenes/room3.json
  "GameScenes/room3.json: object 'room3': field 'closedoor' of Room3Manager is not bound, and no object below 'room3' is named 'closedoor'"
  rename:room3/closedoor:closedoor_gone unbind:room3:Room3Manager:closedoor)
