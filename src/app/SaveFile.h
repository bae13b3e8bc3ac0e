#pragma once
// One save file: the state of every member model of a save category as JSON text, the hash
// of that text and a count of saves, and the bytes it is stored as.
//
// On disk: 8 random IV bytes, then DES-CBC/PKCS7 (CryptoController) over the UTF-8 of the
// compact outer JSON {"$type", "saveString", "saveHash", "saveCount"}. "saveString" is itself
// compact JSON {model SaveName: {key: value}} of the members whose section is not empty, and
// "saveHash" is the Base64 SHA-256 of exactly that text. "$type" names the typed save file
// for people reading a file; the reader knows the category from the file it opens and accepts
// any "$type", so files written by earlier builds still read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Value.h"
#include "engine/crypto/Bytes.h"
#include "src/foundation/ZVEnum.h"

/// The save categories in save order; each member is named as its interface.
ZV_ENUM(SaveCategory, int, ISavableGame = 0, ISavableSettings = 1)

class SaveFile {
public:
    /// A state without the members' untracked keys (ISavable::UntrackedKeys), as the tree of
    /// its text: two states that differ only there are the same progress. Shared, so that
    /// what a file on disk holds is kept without a copy; null when not known.
    using TrackedTree = std::shared_ptr<const engine::Dictionary>;

    virtual ~SaveFile() = default;

    /// Captures the members' state: saveString from their sections, then saveCount + 1;
    /// unless the state prints as `onDisk`, the TrackedState of the file on disk: then
    /// nothing changes, nothing is printed, and the answer is false. O(state).
    bool Save(const TrackedTree& onDisk = nullptr);
    /// Whether the members' state now prints as `onDisk` (false when that is null): what Save
    /// would then leave as it is. Changes nothing. O(state).
    bool Holds(const TrackedTree& onDisk) const { return onDisk && GetSaveString(onDisk.get()).sameAsCompared; }
    /// saveString's state without the untracked keys; null when saveString is not a JSON
    /// object. O(1) after Save or Load, which keep it; else O(size of saveString).
    TrackedTree TrackedState() const { return tracked_ ? tracked_ : TrackedStateOf(saveString); }
    /// Hands every live member its section of saveString (an empty one when it has none).
    /// Fails, before any member is touched, when saveString is not a JSON object or holds no
    /// section of a member saved in every file ("" and "{}" included), and after the members
    /// were handed their sections when a section or a value in it did not convert to what its
    /// model reads (naming the section and the field): such a file did not load, and the
    /// members are to be loaded again from another, or fresh.
    engine::Result<void> Load();
    /// Hands every live member an empty section: the fresh state of a first start.
    void LoadFresh();
    /// The sections of saveString that belong to live members saved in every file. A state
    /// that lacks one of them holds less than this one. O(1) after Save or Load, which keep
    /// them; else O(size of saveString).
    std::vector<std::string> SectionsOfEverySave() const;

    /// The outer JSON, compact, with saveHash computed from saveString first.
    std::string ToJson();
    /// The enciphered bytes of ToJson(). Fails as CryptoController::EncryptToBytes does.
    engine::Result<engine::Bytes> ToBytes();

    /// When FromBytes checks "saveHash" against "saveString": as it reads, or later, by
    /// DigestHolds, before anything is saved (the start shows its menu first).
    enum class Digest { Checked, Deferred };
    /// Why a file whose saveHash does not match its saveString did not load.
    static constexpr std::string_view HashCheckFailed = "Save file hash check failed";

    /// The file held in `bytes`, as a file of `category`. Fails when the bytes do not decipher,
    /// the text is not a JSON object with the text members "saveString" and "saveHash", or
    /// (`digest` Checked) the hash does not match: each of those is a file that did not load.
    /// No bytes at all (an empty file) give nullptr.
    static engine::Result<std::unique_ptr<SaveFile>> FromBytes(engine::ByteView bytes, SaveCategory category,
                                                               Digest digest = Digest::Checked);
    /// Whether saveHash is the digest of saveString. O(size of saveString).
    bool DigestHolds() const;
    /// A new, empty file of `category`.
    static std::unique_ptr<SaveFile> Create(SaveCategory category);

    std::string saveString;
    std::string saveHash;
    int32_t saveCount = 0;

protected:
    /// A state captured: the members' sections, and whether they print as the state compared.
    struct Captured {
        engine::Dictionary state;
        bool sameAsCompared = false;
        std::vector<std::string> everySaveSections;  // the sections of members saved in every file
    };

    /// The "$type" text of the file.
    virtual std::string TypeName() const = 0;
    /// The members' sections as they are now, compared on the way with `compared` (a tracked
    /// state; null: with none).
    virtual Captured GetSaveString(const engine::Dictionary* compared) const = 0;
    /// Hands the members their sections of `root`; fails as Load does once they had them.
    /// Each section is lent to its member and put back, so `root` ends as it began, uncopied.
    virtual engine::Result<void> LoadSections(engine::Dictionary& root) const = 0;
    /// The names of the live members saved in every file.
    virtual std::vector<std::string> EverySaveSectionNames() const = 0;
    /// `text`, a saveString, without the live members' untracked keys; null when it is not a
    /// JSON object.
    virtual TrackedTree TrackedStateOf(const std::string& text) const = 0;
    /// Removes the live members' untracked keys from their sections of `root`.
    virtual void RemoveUntracked(engine::Dictionary& root) const = 0;

private:
    /// The sections of `root` that belong to live members saved in every file.
    std::vector<std::string> SectionsOfEverySaveIn(const engine::Dictionary& root) const;

    // What Save captured or Load read, kept for the saveString they left: a save file is read
    // once at the start, and its state is not taken apart again to be compared or checked.
    TrackedTree tracked_;
    std::optional<std::vector<std::string>> everySaveSections_;
};

/// The save file of category T (ISavableGame or ISavableSettings).
template <class T>
class TypedSaveFile final : public SaveFile {
protected:
    std::string TypeName() const override;
    Captured GetSaveString(const engine::Dictionary* compared) const override;
    engine::Result<void> LoadSections(engine::Dictionary& root) const override;
    std::vector<std::string> EverySaveSectionNames() const override;
    TrackedTree TrackedStateOf(const std::string& text) const override;
    void RemoveUntracked(engine::Dictionary& root) const override;
};
