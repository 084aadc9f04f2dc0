#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class OpenALAudio;
class Log;
} // namespace engine

namespace app {

/// Renders the game's sounds in a worker of the page, so the synth never holds up a frame: the
/// worker runs its own instance of this very program (the module the page compiled, passed to
/// it), so it makes the same samples the synth makes on the main thread. Where no worker can
/// be started, the sounds are rendered on the main thread as before.
class WebSynth {
  public:
    explicit WebSynth(engine::Log* log) : log_(log) {}
    WebSynth(const WebSynth&) = delete;
    WebSynth& operator=(const WebSynth&) = delete;

    /// Starts the worker and has `audio` send it every clip; false (rendering stays here) when
    /// the page cannot run one.
    bool Attach(engine::OpenALAudio& audio);
    /// The worker's answer for request `id`: `count` samples at `rate` (count < 0: it failed).
    void Answered(int id, const short* samples, int count, int rate);
    /// For the page's test hook: a digest of the samples the worker made of a clip, if it has.
    const uint64_t* Digest(const std::string& path) const;
    /// The same digest of any samples.
    static uint64_t DigestOf(const short* samples, size_t count);

  private:
    engine::Log* log_;
    engine::OpenALAudio* audio_ = nullptr;
    std::map<int, std::string> asked_; // request -> clip path
    std::map<std::string, uint64_t> digests_;
    int lastRequest_ = 0;
};

} // namespace app
