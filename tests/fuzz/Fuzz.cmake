# libFuzzer targets (clang only; scripts/fuzz configures their own build folder and runs them).
# Everything is compiled with the fuzzer's coverage and the address + undefined sanitizers.
foreach(target IN ITEMS prefs loader driver score)
  string(SUBSTRING ${target} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${target} 1 -1 rest)
  add_executable(tenrooms_fuzz_${target} tests/fuzz/Fuzz${first}${rest}.cpp)
  target_link_libraries(tenrooms_fuzz_${target} PRIVATE tenrooms_headless)
  target_link_options(tenrooms_fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
target_compile_definitions(tenrooms_fuzz_driver PRIVATE TENROOMS_FUZZ_ASSETS="${TENROOMS_ASSET_DIR}")
add_dependencies(tenrooms_fuzz_driver assets)
