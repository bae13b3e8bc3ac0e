// GCC 12 warns of uninitialised std::function members inside <regex>'s own automaton, a false
// positive of the library at -O1 and above that no pragma around the include can reach.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "src/battle/presentation/MovraSprite.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kDefaultAnimationName = "None";

/// One channel of the placeholder's colour under a fill offset: a positive offset adds (an
/// additive colour), a negative one multiplies (a tint below 1, kept as tint - 1).
float ApplyOffset(float base, float offset) {
    return std::max(0.0f, offset >= 0 ? base + offset : base * (1 + offset));
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::optional<int> ParseFlagNumber(std::string_view field) {
    int value = 0;
    auto parsed = ZVTool::detail::ParseInteger(field);
    if (!parsed || !ZVTool::detail::FitInteger(*parsed, value)) return std::nullopt;
    return value;
}

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Every animation flags file the run has parsed, by path, kept until the run ends: every figure
// of a kind shares its file's table.
struct MovraSprite::ParsedFlagFiles {
    std::map<std::string, std::shared_ptr<const AnimationMap>, std::less<>> parsed;
};

void MovraSprite::Awake() { currentFrame = 0; }

bool MovraSprite::Initialize(std::string_view bytesFilepath, std::string_view textureFilepath,
                             std::string_view animationFlagsFilepath) {
    if (initialized) return true;
    BytesFilepath = bytesFilepath;
    TextureFilepath = textureFilepath;
    AnimationFlagsFilepath = animationFlagsFilepath;
    InitMovra(bytesFilepath, textureFilepath, 0, 0);
    if (!HasMovraData() && !engine::Resources::Resolve(animationFlagsFilepath)) return false;
    ParseAnimationFlags(animationFlagsFilepath);
    initialized = true;
    RenderFrame();
    return true;
}

void MovraSprite::InitializePlaceholder(const std::vector<std::pair<std::string, int>>& animations) {
    if (initialized) return;
    auto placeholder = std::make_shared<AnimationMap>();
    int start = 1;  // frame 0 is the rest pose, as in an animation file
    for (const auto& [name, frames] : animations) {
        placeholder->try_emplace(name, AnimationFrames{start, frames});
        start += frames;
    }
    animationDict = std::move(placeholder);
    initialized = true;
    RenderFrame();
}

void MovraSprite::ParseAnimationFlags(std::string_view filePath) {
    auto& all = engine::RunState::CurrentOrProcess().Get<ParsedFlagFiles>().parsed;
    if (auto cached = all.find(filePath); cached != all.end()) {
        animationDict = cached->second;
        return;
    }
    auto parsed = std::make_shared<AnimationMap>();
    if (std::optional<std::string> text = engine::Resources::LoadText(filePath)) {
        std::string_view rest = *text;
        std::vector<std::string_view> fields;  // one line's, its room kept for the next
        for (int lineIndex = 0; !rest.empty() || lineIndex == 0; ++lineIndex) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (IsBlank(line)) continue;

            fields.clear();
            for (size_t from = 0;;) {
                size_t comma = line.find(',', from);
                fields.push_back(line.substr(from, comma - from));
                if (comma == std::string_view::npos) break;
                from = comma + 1;
            }
            std::optional<int> start, length;
            if (fields.size() == 3) {
                start = ParseFlagNumber(fields[1]);
                length = ParseFlagNumber(fields[2]);
            }
            if (!start || !length) {
                ZVDebug::LogError(ZVTool::Format(
                    "Unexpected flag format for the flags on line {0} of {1}.  The line was: {2}.", lineIndex,
                    filePath, line));
                continue;
            }
            // A name defined twice keeps its first definition.
            if (!parsed->try_emplace(std::string(fields[0]), AnimationFrames{*start, *length}).second)
                ZVDebug::LogError(ZVTool::Format("Animation {0} is defined twice in {1}; line {2} is ignored.",
                                                 fields[0], filePath, lineIndex));
        }
    } else {
        parsed->try_emplace(std::string(kDefaultAnimationName), AnimationFrames{1, std::max(FrameCount() - 1, 0)});
    }
    animationDict = parsed;
    all.try_emplace(std::string(filePath), std::move(parsed));
}

// ---- the play queue ----

void MovraSprite::PlayAnimation(std::string_view animationFlag, PlayType playType, int frameOffset, int maxLoopCount,
                                bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    UpdateAnimationQueue(true, animationFlag, playType, frameOffset, maxLoopCount, completeOnInterrupt,
                         animationSpeed, std::move(onComplete));
}

void MovraSprite::QueueAnimation(std::string_view animationFlag, PlayType playType, int frameOffset, int maxLoopCount,
                                 bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    UpdateAnimationQueue(false, animationFlag, playType, frameOffset, maxLoopCount, completeOnInterrupt,
                         animationSpeed, std::move(onComplete));
}

void MovraSprite::UpdateAnimationQueue(bool clearQueue, std::string_view animationFlag, PlayType playType,
                                       int frameOffset, int maxLoopCount, bool completeOnInterrupt,
                                       float animationSpeed, std::function<void()> onComplete) {
    if (HasAnimationFlag(animationFlag)) {
        if (clearQueue) ClearAnimationQueue();
        animationQueue.push_back({std::string(animationFlag), playType, frameOffset, maxLoopCount,
                                  completeOnInterrupt, std::move(onComplete), animationSpeed});
    } else {
        engine::Log::Error(std::string(animationFlag) + " flag name does not exist in this animation.",
                           gameObject().Name());
        if (onComplete) onComplete();
    }
    Play();
}

void MovraSprite::ClearAnimationQueue() {
    // The player is emptied before any callback runs, so a callback that plays or queues
    // something keeps it, and one that clears again finds nothing to call twice.
    // An animation that has already finished was completed then; clearing it is no interruption.
    std::optional<PlayableAnimation> current = std::exchange(currentAnimation, std::nullopt);
    const bool currentFinished = current && !currentFrames;
    std::vector<PlayableAnimation> queued = std::exchange(animationQueue, {});
    loopCount = 0;
    if (current && !currentFinished && current->CompleteOnInterrupt && current->OnComplete) current->OnComplete();
    for (PlayableAnimation& animation : queued)
        if (animation.CompleteOnInterrupt && animation.OnComplete) animation.OnComplete();
}

const MovraSprite::AnimationFrames* MovraSprite::GetAnimation(std::string_view name) const {
    auto found = animationDict->find(name);
    return found == animationDict->end() ? nullptr : &found->second;
}

float MovraSprite::GetAnimationTime(std::string_view animEnumString, float animationSpeed) const {
    const AnimationFrames* frames = GetAnimation(animEnumString);
    return frames ? frameRateSeconds * float(frames->AnimationLength) / animationSpeed : 0.0f;
}

std::optional<std::string> MovraSprite::CurrentAnimationName() const {
    if (!isPlaying || !currentAnimation) return std::nullopt;
    return currentAnimation->Name;
}

bool MovraSprite::IsAnimationPlaying(std::string_view animationName) const {
    return isPlaying && currentAnimation && currentAnimation->Name == animationName;
}

// ---- the per-frame advance ----

void MovraSprite::Restart(PlayableAnimation animation) {
    currentAnimation = std::move(animation);
    currentFrames = GetAnimation(currentAnimation->Name);
    currentFrame = (currentFrames ? currentFrames->StartFrame : currentFrame) + currentAnimation->FrameOffset;
    loopCount = 0;
}

const MovraSprite::AnimationFrames* MovraSprite::CurrentFrames() const {
    return currentAnimation ? currentFrames : nullptr;
}

void MovraSprite::Update() {
    // A finished animation stays current but never plays, or completes, a second time: what is
    // queued after it starts in its place.
    if (isPlaying && (!currentAnimation || (!currentFrames && !animationQueue.empty()))) {
        if (!animationQueue.empty()) {
            PlayableAnimation next = std::move(animationQueue.front());
            animationQueue.erase(animationQueue.begin());
            Restart(std::move(next));
        } else if (HasAnimationFlag(kDefaultAnimationName)) {
            Restart({std::string(kDefaultAnimationName), PlayType::Loop, 0, -1, false, {}, 1});
        }
        // Without "None" in the flags there is nothing to fall back to: the frame stays.
        if (currentAnimation) AnimationStartDelegate.Invoke(currentAnimation->Name);
    }

    // A start handler may have played something else or stopped the player.
    const AnimationFrames* frames = isPlaying ? CurrentFrames() : nullptr;
    if (frames) {
        frameTimeLeft -= engine::Time::Current().DeltaTime();
        // A speed of 0 or below holds the frame; dividing by it would freeze the player for good.
        if (frameTimeLeft <= 0 && currentAnimation->AnimationSpeed > 0) {
            currentFrame += 1;
            frameTimeLeft += frameRateSeconds / currentAnimation->AnimationSpeed;
        }
        if (currentFrame > frames->EndFrame()) {
            bool finished = true;
            if (currentAnimation->playType == PlayType::Loop) {
                loopCount += 1;
                if (currentAnimation->MaxLoopCount < 1 || loopCount <= currentAnimation->MaxLoopCount) {
                    currentFrame = frames->StartFrame;
                    finished = false;
                }
            }
            if (finished) {
                // Copies: the callback and the event may play, queue or clear.
                std::string finishedName = currentAnimation->Name;
                std::function<void()> onComplete = currentAnimation->OnComplete;
                if (!animationQueue.empty()) {
                    PlayableAnimation next = std::move(animationQueue.front());
                    animationQueue.erase(animationQueue.begin());
                    Restart(std::move(next));
                } else {
                    currentFrame = frames->EndFrame();
                    currentFrames = nullptr;  // finished: it stays current but has no frames left to play
                    Stop();
                }
                if (onComplete) onComplete();
                AnimationCompleteDelegate.Invoke(finishedName);
            }
        }
    }

    if (currentFrame != lastEncounteredFrame || co) {
        // An animation file's mesh is written when it is next drawn.
        if (HasMovraData())
            MarkFrameStale();
        else
            RenderFrame();
        lastEncounteredFrame = currentFrame;
    }
}

void MovraSprite::RenderFrame() {
    if (HasMovraData()) return RenderMovraFrame();
    // Without art the placeholder picture shows the fill colour over the colour its renderer
    // had when the player first saw it.
    if (!pictureRenderer) {
        engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
        if (!renderer) return;
        pictureRenderer = engine::Handle<engine::SpriteRenderer>(renderer);
        pictureBaseColour = renderer->color;
    }
    const engine::Color& base = pictureBaseColour;
    const engine::Color& fill = animationFillColour;
    // The alpha of an offset only ever lowers opacity.
    pictureRenderer->color = {ApplyOffset(base.r, fill.r), ApplyOffset(base.g, fill.g), ApplyOffset(base.b, fill.b),
                              ApplyOffset(base.a, std::min(fill.a, 0.0f))};
}

// ---- colours ----

void MovraSprite::SetSpriteColor(engine::Color newColor) {
    for (const std::string& name : SpriteNames()) PopulateIndividualSpriteColorOffset(name, ToOffset(newColor, false), false);
}

void MovraSprite::FadeFillColor(engine::Color startColor, engine::Color endColor, float duration, float delay,
                                bool isColorAdditive, std::function<void()> onComplete) {
    if (co) StopRoutine(*co);
    co = StartRoutine(FillFade(startColor, endColor, duration, delay, isColorAdditive, std::move(onComplete)));
}

void MovraSprite::FadeSpriteColors(std::string_view regex, engine::Color startColor, engine::Color endColor,
                                   float duration, float delay, bool isColorAdditive) {
    auto running = iCo.find(regex);
    if (running != iCo.end()) StopRoutine(running->second);
    engine::RoutineHandle handle =
        StartRoutine(SpriteFade(std::string(regex), startColor, endColor, duration, delay, isColorAdditive));
    if (running != iCo.end())
        running->second = handle;
    else
        iCo.emplace(std::string(regex), handle);
}

void MovraSprite::StopAllColorChanges() {
    for (const auto& [expression, handle] : iCo) StopRoutine(handle);
    iCo.clear();
    if (co) StopRoutine(*co);
}

engine::Routine MovraSprite::FillFade(engine::Color startColor, engine::Color endColor, float duration, float delay,
                                      bool isColorAdditive, std::function<void()> onComplete) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    for (float t = 0; t < duration; t += engine::Time::Current().DeltaTime()) {
        engine::Color c = engine::Color::Lerp(startColor, endColor, std::clamp(t / duration, 0.0f, 1.0f));
        animationFillColour = ToOffset(c, isColorAdditive);
        co_await engine::WaitFrames(1);
    }
    animationFillColour = ToOffset(endColor, isColorAdditive);
    if (onComplete) onComplete();
}

engine::Routine MovraSprite::SpriteFade(std::string regex, engine::Color startColor, engine::Color endColor,
                                        float duration, float delay, bool isColorAdditive) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    std::vector<std::string> matching;
    try {
        const std::regex expression(LowerCase(regex));
        for (const std::string& name : SpriteNames())
            if (std::regex_search(LowerCase(name), expression)) matching.push_back(name);
    } catch (const std::regex_error& error) {
        ZVDebug::LogError("Sprite fade expression " + regex + " is not valid: " + error.what(), this);
    }
    auto apply = [&](engine::Color c) {
        for (const std::string& name : matching) PopulateIndividualSpriteColorOffset(name, ToOffset(c, isColorAdditive), false);
    };
    for (float t = 0; t < duration; t += engine::Time::Current().DeltaTime()) {
        apply(engine::Color::Lerp(startColor, endColor, std::clamp(t / duration, 0.0f, 1.0f)));
        co_await engine::WaitFrames(1);
    }
    apply(endColor);
}
