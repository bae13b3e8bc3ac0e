/*
 * Keeps groups, cached clips and sources in maps and moves each source between Stopped, Waiting
 * and Playing against clock_. PlayScheduled either starts a source or leaves it Waiting for
 * Advance to start; Halt ends it, whoever asks. The output hears of a voice only while its source
 * is Playing, so a silent run takes the same path with those calls skipped. Gain is not stored but
 * worked out by GainOf, and SetVolume, SetGroupDb and SetListenerPaused push the new value out
 * through Update.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"

namespace engine {

namespace {
constexpr const char* kClipExtension = ".wav";
// A group chain longer than this is a cycle of parents: it stops there.
constexpr int kMaxGroupDepth = 16;

// 0 dB gives 1 and -20 dB gives 0.1. The cutoff makes -80 dB a true zero, where the formula alone
// would leave 0.0001.
float DbToGain(float db) { return db <= AudioMixer::kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f); }
}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

AudioMixer::~AudioMixer() {
    // Sources go before the clips their device data belongs to, and both before the device.
    for (auto& [voice, source] : sources_) Halt(voice, source);
    sources_.clear();
    clips_.clear();
}

// ---- groups --------------------------------------------------------------------------------

void AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    // For a name that exists only the parent changes and the level stays; a new name gets the
    // default 0 dB.
    groups_[name].parent = parent;
}

bool AudioMixer::HasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

bool AudioMixer::SetGroupDb(std::string_view name, float db) {
    auto it = groups_.find(name);
    if (it == groups_.end()) return false;
    it->second.db = db;
    // Goes over all sources, not just those naming this group, because a source in a child group
    // hears this level through its parents.
    for (auto& [voice, source] : sources_) Update(voice, source);
    return true;
}

std::optional<float> AudioMixer::GroupDb(std::string_view name) const {
    auto it = groups_.find(name);
    if (it == groups_.end()) return std::nullopt;
    return it->second.db;
}

// Multiplies linear gains from the group up to its root: a group at -20 dB under a parent at -20
// dB gives 0.1 * 0.1 = 0.01. An unknown name ends the walk with the gain so far, so a source in an
// unknown group gets 1.
float AudioMixer::GroupGain(const std::string& name) const {
    float gain = 1.0f;
    const std::string* current = &name;
    for (int depth = 0; depth < kMaxGroupDepth && !current->empty(); ++depth) {
        auto it = groups_.find(*current);
        if (it == groups_.end()) break;
        gain *= DbToGain(it->second.db);
        current = &it->second.parent;
    }
    return gain;
}

// ---- clips ---------------------------------------------------------------------------------

AudioClipRef AudioMixer::LoadClip(std::string_view path) {
    if (auto cached = clips_.find(path); cached != clips_.end()) return cached->second;
    auto file = Resources::Resolve(std::string(path) + kClipExtension);
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    const bool decoded = output_ ? output_->Load(*file, *clip) : ReadWavClip(*file, *clip);
    // A failure is not cached, so the next call for this path tries the file again.
    if (!decoded) return nullptr;
    clips_.emplace(std::string(path), clip);
    return clip;
}

// ---- sources -------------------------------------------------------------------------------

SoundId AudioMixer::Create(AudioClipRef clip, SoundSettings settings) {
    if (!clip) return {};
    // Ids count up and are not reused, so an old id cannot reach a newer source, and the map's key
    // order is the order of creation.
    const uint64_t id = nextId_++;
    sources_.emplace(id, Source{std::move(clip), std::move(settings)});
    return SoundId{id};
}

AudioMixer::Source* AudioMixer::Find(SoundId id) {
    auto it = sources_.find(id.value);
    return it == sources_.end() ? nullptr : &it->second;
}

const AudioMixer::Source* AudioMixer::Find(SoundId id) const {
    auto it = sources_.find(id.value);
    return it == sources_.end() ? nullptr : &it->second;
}

void AudioMixer::Play(SoundId id) { PlayScheduled(id, clock_); }

void AudioMixer::PlayDelayed(SoundId id, double seconds) { PlayScheduled(id, clock_ + std::max(0.0, seconds)); }

void AudioMixer::PlayScheduled(SoundId id, double time) {
    Source* source = Find(id);
    if (!source) return;
    // Ends the current voice or an earlier wait first, so a source has one start pending or
    // playing at a time.
    Halt(id.value, *source);
    if (time <= clock_) {
        // Counts from clock_ rather than the time that has passed, so a one-shot started late
        // still gets its whole length.
        Start(id.value, *source, clock_);
        return;
    }
    source->state = SoundState::Waiting;
    source->startTime = time;
}

void AudioMixer::Stop(SoundId id) {
    if (Source* source = Find(id)) Halt(id.value, *source);
}

void AudioMixer::Remove(SoundId id) {
    auto it = sources_.find(id.value);
    if (it == sources_.end()) return;
    Halt(id.value, it->second);
    sources_.erase(it);
}

void AudioMixer::Start(uint64_t voice, Source& source, double at) {
    source.state = SoundState::Playing;
    source.startTime = at;
    if (output_) output_->Start(voice, *source.clip, source.settings.loop, GainOf(source));
}

void AudioMixer::Halt(uint64_t voice, Source& source) {
    // A Waiting source has no voice on the output yet, so cancelling it only changes the state.
    if (source.state == SoundState::Playing && output_) output_->Stop(voice);
    source.state = SoundState::Stopped;
}

void AudioMixer::Update(uint64_t voice, Source& source) {
    if (source.state == SoundState::Playing && output_) output_->SetGain(voice, GainOf(source));
}

bool AudioMixer::Exists(SoundId id) const { return Find(id) != nullptr; }

bool AudioMixer::IsPlaying(SoundId id) const {
    const Source* source = Find(id);
    return source && source->state != SoundState::Stopped;
}

void AudioMixer::SetVolume(SoundId id, float volume) {
    Source* source = Find(id);
    if (!source) return;
    source->settings.volume = std::clamp(volume, 0.0f, 1.0f);
    Update(id.value, *source);
}

float AudioMixer::Volume(SoundId id) const {
    const Source* source = Find(id);
    return source ? source->settings.volume : 0.0f;
}

void AudioMixer::SetPitch(SoundId id, float pitch) {
    // Zero and negative pitches are ignored, since Advance divides the clip's length by the pitch.
    if (Source* source = Find(id); source && pitch > 0) source->settings.pitch = pitch;
}

std::optional<SoundInfo> AudioMixer::Info(SoundId id) const {
    const Source* source = Find(id);
    if (!source) return std::nullopt;
    const SoundSettings& s = source->settings;
    return SoundInfo{source->clip->path, s.group, s.volume, s.pitch, s.loop, source->state, source->startTime};
}

float AudioMixer::GainOf(const Source& source) const {
    return listenerPaused_ ? 0.0f : source.settings.volume * GroupGain(source.settings.group);
}

float AudioMixer::Gain(SoundId id) const {
    const Source* source = Find(id);
    return source ? GainOf(*source) : 0.0f;
}

std::vector<SoundId> AudioMixer::Sources() const {
    std::vector<SoundId> ids;
    ids.reserve(sources_.size());
    for (const auto& entry : sources_) ids.push_back(SoundId{entry.first});
    return ids;
}

// ---- the listener and the device -----------------------------------------------------------

void AudioMixer::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    for (auto& [voice, source] : sources_) Update(voice, source);
}

bool AudioMixer::ResetDevice() {
    if (!output_) return true;
    const bool opened = output_->Reopen();
    // The device dropped its voices as it closed: what plays starts on it again.
    for (auto& [voice, source] : sources_)
        if (source.state == SoundState::Playing) output_->Start(voice, *source.clip, source.settings.loop, GainOf(source));
    return opened;
}

// ---- the clock -----------------------------------------------------------------------------

void AudioMixer::Advance(double seconds) {
    clock_ += std::max(0.0, seconds);
    for (auto& [voice, source] : sources_) {
        // Starts from the scheduled time, not clock_, so the end does not depend on the frame
        // length: a 0.5 s clip due at 1.00 and picked up at 1.01 still ends at 1.50.
        if (source.state == SoundState::Waiting && source.startTime <= clock_) Start(voice, source, source.startTime);
        // A source started just above goes through this check too, so a clip shorter than the step
        // can start and end in one call. Loops have no end on the clock.
        if (source.state != SoundState::Playing || source.settings.loop) continue;
        // A 2 s clip at pitch 2 lasts 1 s.
        const double duration = source.clip->Length() / source.settings.pitch;
        if (clock_ >= source.startTime + duration) Halt(voice, source);
    }
}

}  // namespace engine
