#pragma once
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/services/Audio.h"

namespace game {

/// Plays the music and the sound effects by index and holds the two switches that silence them.
/// One lives for the whole run of the app.
class AudioManager : public engine::Controller {
  public:
    /// The one live audio manager; null until the first is created.
    static AudioManager* instance;

    /// Sound effects by index: 0 success, 1 tap, 2 opening.
    std::vector<engine::AudioClip> clip;
    /// Music by index: 0 the game's music.
    std::vector<engine::AudioClip> clip_bgm;
    /// Sound effects on.
    bool se = true;
    /// Music on.
    bool bgm = true;
    /// The music channel's volume at start-up (0 silent .. 1 full); never stored.
    float musicVolume = 1.0f;
    /// Whether the music channel repeats its piece.
    bool musicLoop = true;

    ~AudioManager() override;
    void Awake() override;

    /// Plays effect `soundNumber` once, over whatever plays, when `se` is on.
    void PlaySE(int soundNumber);
    /// Stops every playing effect, when `se` is on.
    void StopSE();
    /// Starts music `soundNumber` from its start when `bgm` is on and no music plays.
    void PlayBGM(int soundNumber);
    /// Stops the music, whatever `bgm` says.
    void StopBGM();
    /// Sets the music channel's volume.
    void SetVolume(float vol);
    /// The music channel's current volume.
    float GetVolume() const;

    static engine::ClassInfo Describe();
};

} // namespace game
