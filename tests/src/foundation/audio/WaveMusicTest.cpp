// The music a generated wave starts: the battle's piece, the boss's for a boss wave, and in a
// dungeon the tower's, after the piece heard has faded out.

#include <string>
#include <vector>

#include "tests/src/foundation/audio/AudioFixture.h"

namespace {

class WaveMusic : public audiotest::AudioFixture {
protected:
    WaveMusic() {
        for (const char* clip : {"CoreGameIntro", "BossIntro", "CoreGameLoopA", "BossLoopA", "CTMainMusic"})
            MusicClip(clip, 4 * 44100);
    }
    /// Whether a source of the music clip `name` plays now (the next part waits beside it).
    bool Playing(const std::string& name) {
        for (engine::SoundId id : mixer().Sources())
            if (auto info = mixer().Info(id);
                info->clipPath == "Audio/Music/" + name && info->state == engine::SoundState::Playing)
                return true;
        return false;
    }
};

TEST_F(WaveMusic, AWaveStartsItsPieceWithItsIntro) {
    struct Case {
        bool inDungeon, isBossWave;
        const char* heard;
    };
    for (const Case& c : std::vector<Case>{{false, false, "CoreGameIntro"}, {false, true, "BossIntro"},
                                           {true, false, "CTMainMusic"}, {true, true, "CTMainMusic"}}) {
        AudioManager::PlayWaveMusic(c.inDungeon, c.isBossWave);
        Run(0.1);
        EXPECT_TRUE(Playing(c.heard)) << c.heard;
        AudioManager::StopMusic(0);
        Run(0.5);
    }
}

TEST_F(WaveMusic, ADungeonWaveFadesThePieceHeardOutBeforeTheTowerMusic) {
    AudioManager::PlayWaveMusic(false, false);
    Run(0.1);
    ASSERT_TRUE(Playing("CoreGameIntro"));
    AudioManager::PlayWaveMusic(true, false);
    Run(0.5);
    EXPECT_TRUE(Playing("CoreGameIntro")) << "still fading";
    EXPECT_FALSE(SourceOf("Audio/Music/CTMainMusic"));
    Run(1);
    EXPECT_FALSE(SourceOf("Audio/Music/CoreGameIntro"));
    EXPECT_TRUE(Playing("CTMainMusic"));
}

}  // namespace
