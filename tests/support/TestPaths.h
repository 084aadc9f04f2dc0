#pragma once
#include <string>

namespace tests {

// Where the tests find the repository and the assets the build prepared. The paths live in
// one small source (TestPaths.cpp) instead of in every test's compile flags, so a clone in
// another folder compiles only that source anew and takes every other test from ccache.

/// The repository's own folder (scenario scripts, reference pictures).
std::string SourceDir();
/// The repository's tests/data folder.
std::string DataDir();
/// The game's assets as the build prepared them.
std::string AssetDir();

} // namespace tests
