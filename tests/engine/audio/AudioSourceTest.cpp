// A sound on a scene object: it plays through the current mixer from its clip's start, keeps
// one mixer source for all its plays, goes with its object, and never reaches into a mixer
// that did not make its source.

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        object = engine::GameObject::Create("Speaker");
        source = object->AddComponent<engine::AudioSource>();
        source->settings = engine::SoundSettings{.group = "SFX", .volume = 0.5f};
        engine.audio().AddGroup("SFX");
    }
    // A one-shot of `seconds`.
    static engine::AudioClipRef Clip(double seconds) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{"Audio/Sounds/Click", int64_t(seconds * 44100), 44100});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    engine::Engine engine{engine::EngineConfig{}};  // headless: the mixer has no device
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, WithoutAClipPlayMakesNoSoundAndStopIsHarmless) {
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->Source());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(engine.audio().Sources().empty());
}

TEST_F(AudioSourceTest, HeadlessPlaysKeepTheMixersStateAndRestartOneSourceFromItsStart) {
    ASSERT_FALSE(engine.audio().HasDevice());
    source->clip = Clip(0.5);
    source->Play();
    const engine::SoundId id = source->Source();
    ASSERT_TRUE(id);
    auto info = engine.audio().Info(id);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->clipPath, "Audio/Sounds/Click");
    EXPECT_EQ(info->group, "SFX");
    EXPECT_FLOAT_EQ(info->volume, 0.5f);
    EXPECT_EQ(info->state, engine::SoundState::Playing);
    const double firstStart = info->startTime;

    Frames(15);  // a quarter of a second: still playing; a second Play starts it over
    EXPECT_TRUE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(source->Source(), id) << "one mixer source for every play";
    EXPECT_GT(engine.audio().Info(id)->startTime, firstStart);
    EXPECT_EQ(engine.audio().Sources().size(), 1u);

    Frames(45);  // 0.75 s after the restart: played out
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();
    EXPECT_TRUE(engine.audio().Exists(id)) << "stopping keeps the source for the next play";
}

TEST_F(AudioSourceTest, ItsSourceGoesWithItsObject) {
    source->clip = Clip(2);
    source->Play();
    const engine::SoundId id = source->Source();
    ASSERT_TRUE(engine.audio().Exists(id));
    engine::Destroy(object);
    Frames(1);
    EXPECT_FALSE(engine.audio().Exists(id));
}

TEST_F(AudioSourceTest, AMixerThatDidNotMakeItsSourceIsNeverStoppedByItAndGetsAFreshOne) {
    source->clip = Clip(2);
    source->Play();
    const engine::SoundId first = source->Source();
    {
        engine::AudioMixer other;  // current while it lives; its first id may equal ours
        const engine::SoundId theirs = other.Create(Clip(2), {});
        other.Play(theirs);
        ASSERT_EQ(theirs, first) << "the fixture needs colliding ids";
        EXPECT_FALSE(source->IsPlaying());
        source->Stop();
        EXPECT_TRUE(other.IsPlaying(theirs));
        source->Play();
        EXPECT_NE(source->Source(), theirs);
        EXPECT_EQ(other.Sources().size(), 2u);
    }
    // Back on the engine's mixer the source is made again: the id of the gone mixer means nothing.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(engine.audio().Exists(source->Source()));
}

}  // namespace
