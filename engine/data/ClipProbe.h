#pragma once
#include <string>

namespace engine {

/// The length of an Ogg Vorbis file in seconds; 0 when it cannot be read.
float OggDurationSeconds(const std::string& file);

} // namespace engine
