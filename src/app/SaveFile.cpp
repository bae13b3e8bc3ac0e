#include "src/app/SaveFile.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "engine/core/SameJson.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/CryptoController.h"
#include "src/foundation/DictionaryReaders.h"

using engine::Bytes;
using engine::Dictionary;
using engine::Result;
using engine::Value;

namespace {

constexpr std::string_view kTypeKey = "$type";
constexpr std::string_view kSaveStringKey = "saveString";
constexpr std::string_view kSaveHashKey = "saveHash";
constexpr std::string_view kSaveCountKey = "saveCount";

// Whether `section` without the keys `untracked` prints as `stored`, a tracked section, does.
bool SameTrackedSection(const Dictionary& section, const Value& stored, const std::vector<std::string_view>& untracked) {
    const Dictionary* kept = stored.TryGet<Dictionary>();
    if (!kept) return false;
    if (untracked.empty()) return engine::SameJson(section, *kept);
    auto next = kept->begin();
    for (const auto& [key, value] : section) {
        if (std::find(untracked.begin(), untracked.end(), key) != untracked.end()) continue;
        if (next == kept->end() || (key != next->first && !engine::SameJson(Value(key), Value(next->first))) ||
            !engine::SameJson(value, next->second))
            return false;
        ++next;
    }
    return next == kept->end();
}

}  // namespace

// ---- SaveFile ----

bool SaveFile::Save(const TrackedTree& onDisk) {
    Captured captured = GetSaveString(onDisk.get());
    if (captured.sameAsCompared) return false;
    Value state(std::move(captured.state));
    saveString = engine::ToJson(state);
    // The JSON printer writes what its parser reads back exactly, so this is the tree that
    // TrackedStateOf makes of the text read from a file holding the same state.
    RemoveUntracked(state.AsDictionary());
    tracked_ = std::make_shared<const Dictionary>(std::move(state.AsDictionary()));
    everySaveSections_ = std::move(captured.everySaveSections);
    ++saveCount;
    return true;
}

Result<void> SaveFile::Load() {
    tracked_.reset();
    everySaveSections_.reset();
    Dictionary root;
    if (!saveString.empty()) {
        auto parsed = Value::FromJson(saveString);
        if (!parsed) return Result<void>::Fail("saveString does not parse: " + parsed.Error());
        if (!parsed.Value().IsDictionary()) return Result<void>::Fail("saveString is not a JSON object");
        root = std::move(parsed.Value().AsDictionary());
    }
    // An empty text, "{}" or a foreign object would otherwise load as a fresh start over the
    // player's progress, and the first save would carry it into the backup.
    const std::vector<std::string> required = EverySaveSectionNames();
    if (!required.empty() && std::none_of(required.begin(), required.end(),
                                          [&](const std::string& name) { return root.Contains(name); }))
        return Result<void>::Fail("saveString holds none of the sections every save holds");
    if (Result<void> handed = LoadSections(root); !handed) return handed;
    // The members have their copies: the tree read is taken apart here rather than read again.
    everySaveSections_ = SectionsOfEverySaveIn(root);
    if (!saveString.empty()) {  // an empty text is no object: its tracked state is not known
        RemoveUntracked(root);
        tracked_ = std::make_shared<const Dictionary>(std::move(root));
    }
    return {};
}

void SaveFile::LoadFresh() {
    Dictionary none;
    (void)LoadSections(none);  // empty sections cannot fail
}

std::vector<std::string> SaveFile::SectionsOfEverySave() const {
    if (everySaveSections_) return *everySaveSections_;
    auto parsed = Value::FromJson(saveString);
    if (!parsed || !parsed.Value().IsDictionary()) return {};
    return SectionsOfEverySaveIn(parsed.Value().AsDictionary());
}

std::vector<std::string> SaveFile::SectionsOfEverySaveIn(const Dictionary& root) const {
    std::vector<std::string> held;
    for (std::string& name : EverySaveSectionNames())
        if (root.Contains(name)) held.push_back(std::move(name));
    return held;
}

std::string SaveFile::ToJson() {
    saveHash = CryptoController::HashSHA256(saveString);
    Dictionary outer;
    outer.Set(kTypeKey, TypeName());
    outer.Set(kSaveStringKey, saveString);
    outer.Set(kSaveHashKey, saveHash);
    outer.Set(kSaveCountKey, saveCount);
    return engine::ToJson(Value(std::move(outer)));
}

Result<Bytes> SaveFile::ToBytes() { return CryptoController::EncryptToBytes(ToJson()); }

bool SaveFile::DigestHolds() const { return saveHash == CryptoController::HashSHA256(saveString); }

Result<std::unique_ptr<SaveFile>> SaveFile::FromBytes(engine::ByteView bytes, SaveCategory category, Digest digest) {
    using Out = Result<std::unique_ptr<SaveFile>>;
    if (bytes.empty()) return std::unique_ptr<SaveFile>();
    auto text = CryptoController::DecryptFromBytes(bytes);
    if (!text) return Out::Fail("does not decipher: " + text.Error());
    auto parsed = Value::FromJson(text.Value());
    if (!parsed || !parsed.Value().IsDictionary()) return Out::Fail("is not a JSON object");
    Dictionary& outer = parsed.Value().AsDictionary();
    Value* saveString = outer.Find(kSaveStringKey);
    const Value* saveHash = outer.Find(kSaveHashKey);
    if (!saveString || !saveString->IsString() || !saveHash || !saveHash->IsString())
        return Out::Fail("lacks the text members saveString and saveHash");
    // A damaged text is a file that did not load, so that the caller turns to the backup
    // instead of starting every model afresh over the player's progress.
    if (digest == Digest::Checked && saveHash->AsString() != CryptoController::HashSHA256(saveString->AsString()))
        return Out::Fail(std::string(HashCheckFailed));
    auto file = Create(category);
    file->saveString = std::move(saveString->AsString());
    file->saveHash = saveHash->AsString();
    file->saveCount = ZVTool::GetValueOrDefault<int32_t>(kSaveCountKey, outer, 0);
    return file;
}

std::unique_ptr<SaveFile> SaveFile::Create(SaveCategory category) {
    switch (category) {
        case SaveCategory::ISavableGame: return std::make_unique<TypedSaveFile<ISavableGame>>();
        case SaveCategory::ISavableSettings: return std::make_unique<TypedSaveFile<ISavableSettings>>();
    }
    assert(!"SaveFile::Create: unknown save category");
    return nullptr;
}

// ---- TypedSaveFile ----

template <class T>
std::string TypedSaveFile<T>::TypeName() const {
    if constexpr (std::is_same_v<T, ISavableGame>)
        return "TypedSaveFile<ISavableGame>";
    else
        return "TypedSaveFile<ISavableSettings>";
}

template <class T>
SaveFile::Captured TypedSaveFile<T>::GetSaveString(const Dictionary* compared) const {
    Captured captured;
    // The sections are compared as they come, in the order they are printed in: a save
    // that changes nothing prints nothing.
    captured.sameAsCompared = compared != nullptr;
    Dictionary::const_iterator next = compared ? compared->begin() : Dictionary::const_iterator();
    for (T* member : T::Members()) {
        SaveDict<T> section;
        member->Save(section);
        if (section.Empty()) continue;
        if (member->SavedInEveryFile()) captured.everySaveSections.emplace_back(member->SaveName());
        if (captured.sameAsCompared) {
            captured.sameAsCompared = next != compared->end() && next->first == member->SaveName() &&
                                      SameTrackedSection(section, next->second, member->UntrackedKeys());
            if (captured.sameAsCompared) ++next;
        }
        captured.state.Set(member->SaveName(), Value(static_cast<Dictionary&&>(section)));
    }
    captured.sameAsCompared = captured.sameAsCompared && next == compared->end();
    return captured;
}

template <class T>
Result<void> TypedSaveFile<T>::LoadSections(Dictionary& root) const {
    for (T* member : T::Members()) {
        ZVTool::ConversionWatch watch;
        SaveDict<T> section;
        Value* stored = root.Find(member->SaveName());
        Dictionary* held = stored ? stored->TryGet<Dictionary>() : nullptr;
        if (held)
            static_cast<Dictionary&>(section) = std::move(*held);  // lent, not copied
        else if (stored)
            (void)ZVTool::TryConvert(*stored, section);  // null reads as empty; other kinds fail
        member->Load(section);
        if (held) *held = std::move(static_cast<Dictionary&>(section));
        // The caller then loads every member again, from another file or empty.
        if (watch.Failures() > 0)
            return Result<void>::Fail("section \"" + std::string(member->SaveName()) +
                                      "\" does not convert: " + watch.FirstFailure());
    }
    return {};
}

template <class T>
std::vector<std::string> TypedSaveFile<T>::EverySaveSectionNames() const {
    std::vector<std::string> names;
    for (T* member : T::Members())
        if (member->SavedInEveryFile()) names.emplace_back(member->SaveName());
    return names;
}

template <class T>
void TypedSaveFile<T>::RemoveUntracked(Dictionary& root) const {
    for (T* member : T::Members())
        if (Value* section = root.Find(member->SaveName()); section && section->IsDictionary())
            for (std::string_view key : member->UntrackedKeys()) section->AsDictionary().Remove(key);
}

template <class T>
SaveFile::TrackedTree TypedSaveFile<T>::TrackedStateOf(const std::string& text) const {
    auto parsed = Value::FromJson(text);
    if (!parsed || !parsed.Value().IsDictionary()) return nullptr;
    RemoveUntracked(parsed.Value().AsDictionary());
    return std::make_shared<const Dictionary>(std::move(parsed.Value().AsDictionary()));
}

template class TypedSaveFile<ISavableGame>;
template class TypedSaveFile<ISavableSettings>;
