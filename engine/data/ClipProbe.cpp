#include "engine/data/ClipProbe.h"

#include "engine/services/FileSystem.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

float OggDurationSeconds(const std::string& file) {
    // Read like every asset: a regular file under a size cap, never waiting on a FIFO.
    std::string bytes;
    if (RealFileSystem().ReadFile(file, kMaxClipFileSize, bytes) != 0) return 0;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return 0;
    float seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return seconds;
}

} // namespace engine
