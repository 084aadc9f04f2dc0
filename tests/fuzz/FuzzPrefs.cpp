// The save-record parser: any bytes are refused or read, and a record read is written back and
// read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/PrefsValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PrefMap record;
    if (!engine::PrefsFromJson(std::string(reinterpret_cast<const char*>(data), size), record))
        return 0;
    engine::PrefMap again;
    if (!engine::PrefsFromJson(engine::PrefsToJson(record), again) || again != record) std::abort();
    return 0;
}
