/*
 * Turns the build's path macros into strings; the data folder follows the source folder.
 */
#include "tests/support/TestPaths.h"

namespace tests {

std::string SourceDir() {
    return TENROOMS_SOURCE_DIR;
}

std::string DataDir() {
    return SourceDir() + "/tests/data";
}

std::string AssetDir() {
    return TENROOMS_ASSET_DIR_PATH;
}

} // namespace tests
