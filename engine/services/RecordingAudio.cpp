/*
 * Stands in for real audio by keeping state and a list of events. Play and stop calls append
 * events, while Tick moves the clock that ends non-looping music and expires effects.
 */
#include "engine/services/RecordingAudio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::PlayMusic() {
    playing_ = true;
    musicTime_ = 0;
    events_.push_back({AudioEvent::Kind::MusicPlay, music_.path});
}

void RecordingAudio::StopMusic() {
    playing_ = false;
    events_.push_back({AudioEvent::Kind::MusicStop, music_.path});
}

void RecordingAudio::PlayEffect(const AudioClip& clip) {
    activeEffects_.emplace_back(clip, clip.duration);
    events_.push_back({AudioEvent::Kind::Effect, clip.path});
}

void RecordingAudio::Tick(float seconds) {
    if (playing_) {
        musicTime_ += seconds;
        // A clip with no positive duration has no known end, so it plays until StopMusic. Running
        // out adds no MusicStop event.
        if (!loop_ && music_.duration > 0 && musicTime_ >= music_.duration) playing_ = false;
    }
    for (auto& e : activeEffects_)
        e.second -= seconds;
    activeEffects_.erase(std::remove_if(activeEffects_.begin(), activeEffects_.end(),
                                        [](const auto& e) { return e.second <= 0; }),
                         activeEffects_.end());
}

} // namespace engine
