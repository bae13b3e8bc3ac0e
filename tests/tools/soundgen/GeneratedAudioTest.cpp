// The sound generator run as the build runs it, into a fresh folder: its files are WAV clips
// the engine reads, the intros last exactly what the music player waits for, the loop parts
// of a piece join without a gap, the noise is the same bytes on every machine, every sound and
// music clip the game names is there, and a whole battle played over the folder (joined with
// the built-in documents) misses none.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/devtools/DeveloperBattle.h"
#include "tests/src/foundation/audio/AudioFixture.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// The generated folder, made on first use: the generator's "Audio" beside links to the game's
// own documents, as the build's data folder has them. Empty when the generator failed.
const fs::path& GeneratedRoot() {
    static testsupport::TempFolder folder;
    static const fs::path root = [] {
        // Whatever the resource folder holds but its audio, which is the generator's to write.
        for (const auto& entry : fs::directory_iterator(fs::path(BRACKENFALL_DATA_DIR)))
            if (entry.path().filename() != "Audio")
                fs::create_symlink(entry.path(), folder.Path() / entry.path().filename());
        const std::string command = std::string(SOUNDGEN_PROGRAM) + " '" + (folder.Path() / "Audio").string() + "'";
        return std::system(command.c_str()) == 0 ? folder.Path() : fs::path();
    }();
    return root;
}

class Generated : public audiotest::AudioFixture {
protected:
    Generated() { engine::Resources::SetRoot(GeneratedRoot()); }
    void SetUp() override { ASSERT_FALSE(GeneratedRoot().empty()) << "the generator failed"; }

    static fs::path Audio(const std::string& sub) { return GeneratedRoot() / "Audio" / sub; }
    static std::vector<fs::path> Files(const std::string& sub) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(Audio(sub))) files.push_back(entry.path());
        return files;
    }
    /// The sample frames of a generated music clip, as the engine reads it.
    int64_t Samples(const std::string& clip) {
        const engine::AudioClipRef loaded = AudioController::LoadAudioClip("Audio/Music/" + clip);
        return loaded ? loaded->samples : -1;
    }
};

// The game run from its start over the generated folder, saving into a folder of its own.
class GeneratedGame : public testing::Test {
protected:
    GeneratedGame() {
        engine::Resources::SetRoot(GeneratedRoot());
        engine::DataFolder::SetPath(saves.Path());
    }
    ~GeneratedGame() override {
        engine::DataFolder::SetPath({});
        engine::Resources::SetRoot(builtIn);
    }
    void SetUp() override { ASSERT_FALSE(GeneratedRoot().empty()) << "the generator failed"; }

    const fs::path builtIn = engine::Resources::Root();
    testsupport::TempFolder saves;
};

// What a 16-bit mono PCM WAV file at 44100 Hz holds, read byte by byte.
struct WavFacts {
    bool riff = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
    uintmax_t fileBytes = 0;
    int peak = 0;
};

WavFacts Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavFacts facts;
    facts.fileBytes = b.size();
    if (b.size() < 44) return facts;
    auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
    const std::string tags(b.begin(), b.begin() + 16);
    facts.riff = tags.substr(0, 4) == "RIFF" && tags.substr(8, 8) == "WAVEfmt " && u32(4) + 8 == b.size() &&
                 std::string(b.begin() + 36, b.begin() + 40) == "data";
    facts.format = u16(20);
    facts.channels = u16(22);
    facts.rate = u32(24);
    facts.bits = u16(34);
    facts.dataBytes = u32(40);
    for (size_t at = 44; at + 1 < b.size(); at += 2) facts.peak = std::max(facts.peak, std::abs(int(int16_t(u16(at)))));
    return facts;
}

TEST_F(Generated, EveryFileIsAnAudibleMonoPcmWav) {
    for (const char* sub : {"Sounds", "Music"}) {
        const std::vector<fs::path> files = Files(sub);
        ASSERT_FALSE(files.empty()) << sub;
        for (const fs::path& file : files) {
            const WavFacts wav = Read(file);
            EXPECT_TRUE(wav.riff) << file;
            EXPECT_EQ(wav.format, 1) << file;
            EXPECT_EQ(wav.channels, 1) << file;
            EXPECT_EQ(wav.rate, 44100u) << file;
            EXPECT_EQ(wav.bits, 16) << file;
            EXPECT_EQ(wav.dataBytes + 44, wav.fileBytes) << file;
            EXPECT_GT(wav.dataBytes, 0u) << file;
            // Loud enough to hear, and never a full-scale square of clipping.
            EXPECT_GT(wav.peak, 8000) << file;
            EXPECT_LT(wav.peak, 32767) << file;
        }
    }
}

TEST_F(Generated, IntrosLastWhatTheMusicPlayerWaitsFor) {
    const std::map<std::string, int64_t> intros{{"BossIntro", AudioManager::BOSS_INTRO_SAMPLE_LENGTH},
                                                {"CoreGameIntro", AudioManager::COREGAME_INTRO_SAMPLE_LENGTH},
                                                {"MetaGameIntro", AudioManager::METAGAME_INTRO_SAMPLE_LENGTH},
                                                {"TutorialIntro", AudioManager::TUTORIAL_INTRO_SAMPLE_LENGTH}};
    for (const auto& [clip, samples] : intros) EXPECT_EQ(Samples(clip), samples) << clip;
}

TEST_F(Generated, ThePartsOfAPieceHaveOneLength) {
    const std::vector<std::vector<std::string>> pieces{
        {"BossLoopA", "BossLoopB", "BossLoopC"},
        {"CoreGameLoopA", "CoreGameLoopB", "CoreGameLoopC", "CoreGameLoopD"},
        {"MetaGameLoopA", "MetaGameLoopB", "MetaGameLoopC", "MetaGameLoopD"}};
    for (const auto& parts : pieces) {
        const int64_t first = Samples(parts.front());
        EXPECT_GT(first, AudioManager::SAMPLE_RATE * 4) << parts.front() << ": a part is several bars long";
        for (const std::string& part : parts) EXPECT_EQ(Samples(part), first) << part;
    }
}

/// FNV-1a of a file's bytes.
uint32_t Checksum(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    uint32_t hash = 2166136261u;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) hash = (hash ^ uint8_t(*it)) * 16777619u;
    return hash;
}

TEST_F(Generated, NoiseClipsAreTheSameBytesOnEveryMachine) {
    // Noise is drawn from the engine's own generator and distributions, whose sequence is fixed
    // for a seed; a standard library's distribution differs from one library to the next. A
    // change to these two sounds' design changes their figures here.
    const std::pair<const char*, uint32_t> clips[] = {{"ActiveSkillBountyArrowShoot", 0x36b89cceu},
                                                      {"ActiveSkillChainLightningSizzle", 0xcd673254u}};
    for (const auto& [clip, checksum] : clips)
        EXPECT_EQ(Checksum(Audio("Sounds") / (std::string(clip) + ".wav")), checksum) << clip;
}

TEST_F(Generated, EverySoundTheGameNamesLoads) {
    testsupport::LogCapture log;
    for (const auto& member : EnumTableOf<SoundEnum>().Members()) {
        if (SoundEnum(member.value) == SoundEnum::None) continue;
        const engine::AudioClipRef clip = AudioController::LoadAudioClip(SoundEnum(member.value));
        ASSERT_TRUE(clip) << member.name;
        EXPECT_GT(clip->Length(), 0.02) << member.name;
        EXPECT_LT(clip->Length(), 3.0) << member.name << ": an effect, not a piece";
    }
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Warning).empty());
    EXPECT_EQ(Files("Sounds").size(), EnumTableOf<SoundEnum>().Members().size() - 1) << "one clip per sound, no more";
}

TEST_F(Generated, EveryPiecePlaysEveryOneOfItsClips) {
    testsupport::LogCapture log;
    std::set<std::string> heard;
    auto listen = [&](double seconds) {
        for (int64_t i = 0; i < std::llround(seconds / audiotest::kFrame); ++i) {
            for (engine::SoundId id : mixer().Sources())
                if (auto info = mixer().Info(id); info && info->state == engine::SoundState::Playing)
                    heard.insert(info->clipPath);
            engine.Step();
        }
    };
    // Long enough for the intro and a whole shuffle of the parts of every piece.
    for (MusicEnum piece : {MusicEnum::BossMusic, MusicEnum::CoreGameMusic, MusicEnum::MetaGameMusic,
                            MusicEnum::TutorialMusic, MusicEnum::TowerMusic, MusicEnum::RewardScreen}) {
        AudioManager::PlayMusic(piece, true);
        listen(80);
        AudioManager::StopMusic(0);
        listen(1);
    }
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Warning).empty()) << "no clip is missing";
    std::set<std::string> generated;
    for (const fs::path& file : Files("Music")) generated.insert("Audio/Music/" + file.stem().string());
    EXPECT_EQ(heard, generated) << "every piece is heard whole, and every generated clip belongs to one";
}

TEST_F(GeneratedGame, AnAutoplayedBattleIsHeardWithoutAMissingClip) {
    std::set<std::string> heard;
    {
        testsupport::LogCapture log;
        testsupport::GameRun run;
        DeveloperBattle::Create({"Area00Stage03", true, 5});
        testing::internal::CaptureStdout();  // the end line
        for (int frame = 0; frame < 40000 && !run.engine.IsQuitRequested(); ++frame) {
            for (engine::SoundId id : run.engine.audio().Sources())
                if (auto info = run.engine.audio().Info(id)) heard.insert(info->clipPath);
            run.engine.Step();
        }
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(run.engine.IsQuitRequested()) << "the battle did not end";
        EXPECT_FALSE(log.Contains("not found"));
    }
    // The menu's piece, the first wave's, the shot's, and the enemies' contacts, crits,
    // deaths, footsteps and ready attacks of this seed's battle.
    for (const char* clip : {"Audio/Music/MetaGameIntro", "Audio/Music/CoreGameIntro", "Audio/Sounds/BallFiring",
                             "Audio/Sounds/WallHit", "Audio/Sounds/BallHit", "Audio/Sounds/BallHitCrit",
                             "Audio/Sounds/EnemyDeath", "Audio/Sounds/RobotFootsteps", "Audio/Sounds/AttackReady"})
        EXPECT_TRUE(heard.contains(clip)) << clip;
}

}  // namespace
