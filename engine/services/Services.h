#pragma once

namespace engine {

class Prefs;
class Audio;
class Ads;
class Device;
class Log;

/// The platform services a shell provides to the game. The shell owns them.
struct Services {
    Prefs* prefs = nullptr;
    Audio* audio = nullptr;
    Ads* ads = nullptr;
    Device* device = nullptr;
    Log* log = nullptr;
};

} // namespace engine
