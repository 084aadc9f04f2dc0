// The headless driver's script parser: any script runs line by line over the real game, each
// line done or refused with a reason. One game is kept across inputs, as one long script.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/headless/Driver.h"

namespace {

// Long waits are a script's right but would only slow the fuzzer down.
bool TooSlow(const std::string& line) {
    std::istringstream words(line);
    std::string command, amount;
    words >> command >> amount;
    if (command != "frames" && command != "wait") return false;
    char* end = nullptr;
    double n = std::strtod(amount.c_str(), &end);
    return !(n <= (command == "wait" ? 1 : 10));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::ostringstream out;
    static app::Driver* driver = [] {
        app::AppOptions o;
        o.headless = true;
        o.assetDir = TENROOMS_FUZZ_ASSETS;
        o.memoryStore = true;
        o.lang = "en";
        return new app::Driver(o, out);
    }();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    int lines = 0;
    for (std::string line; std::getline(script, line) && lines < 64; ++lines) {
        if (TooSlow(line)) continue;
        std::string error;
        if (!driver->Execute(line, error) && error.empty()) std::abort(); // a refusal says why
    }
    out.str("");
    return 0;
}
