// assetgen: paints the game's art into a data folder. Reads the data set (heroes, enemies,
// power-ups, ...) from the documents folder, so every kind it names gets its sprites and
// animations, and adds the fixed sprites of the board, the HUD and the menus.
//
//   assetgen <documents folder> <output data folder>
//
// Exits with 1 when a document cannot be read or a file cannot be written.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/GauntletArt.h"
#include "tools/assetgen/EventArt.h"
#include "tools/assetgen/BitwiseArt.h"
#include "tools/assetgen/BoardSkillArt.h"
#include "tools/assetgen/EnemyAttackArt.h"
#include "tools/assetgen/Character.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Sprites.h"

namespace fs = std::filesystem;

namespace {

/// Figures stand this tall on their canvas: enemies in a cell of 200 units, heroes on 150.
constexpr double kEnemyHeight = 196, kHeroHeight = 118;
constexpr int kPortraitSize = 128;

struct Output {
    fs::path root;
    bool ok = true;

    void Write(const fs::path& relative, const std::string& bytes) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    void Save(const art::Canvas& canvas, const fs::path& relative) { ok = canvas.Save(root / relative) && ok; }
    void Sprite(const art::Canvas& canvas, const std::string& collection, const std::string& name) {
        Save(canvas, fs::path("Sprites") / collection / (name + ".png"));
    }
};

nlohmann::json ReadDocument(const fs::path& folder, const char* name) {
    std::ifstream in(folder / name);
    if (!in) throw std::runtime_error(std::string("cannot open ") + (folder / name).string());
    return nlohmann::json::parse(in);
}

std::vector<std::string> Tags(const nlohmann::json& record) {
    std::vector<std::string> tags;
    if (auto it = record.find("Tags"); it != record.end() && it->is_array())
        for (const auto& tag : *it)
            if (tag.is_string()) tags.push_back(tag.get<std::string>());
    return tags;
}

std::string Text(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The animation file, flags and sheet of one character under `folder` ("Animations/Enemy/X").
void WriteAnimation(Output& out, const fs::path& folder, const std::string& id, const art::Rig& rig,
                    const art::Stage& stage, const std::vector<art::Clip>& clips) {
    movra::Writer file;
    const std::string flags = art::Animate(rig, stage, clips, file);
    const std::vector<uint8_t> bytes = file.Bytes();
    out.Write(folder / (id + ".bytes"), std::string(bytes.begin(), bytes.end()));
    out.Write(folder / (id + "_flags.txt"), flags);
}

void WriteSheet(Output& out, const fs::path& folder, const std::string& skin, const art::Rig& rig,
                const art::Stage& stage) {
    const std::unique_ptr<art::Canvas> sheet = art::PaintSheet(rig, stage);
    out.Save(*sheet, fs::path("Sprites") / folder / "Sheets" / (skin + "_sheet.png"));
}

/// The rig at rest as the sprite `collection`/`name`, and as `iconName` in the HUD's
/// collection when one is given.
void Portrait(Output& out, const art::Rig& rig, const std::string& collection, const std::string& name,
              const std::string& iconName = {}) {
    art::Canvas canvas(kPortraitSize, kPortraitSize);
    art::PaintPortrait(rig, canvas, 6);
    out.Sprite(canvas, collection, name);
    if (!iconName.empty()) out.Sprite(canvas, "HUD", iconName);
}

void Enemies(Output& out, const nlohmann::json& enemies) {
    const art::Stage stage{200, 200, 4, 0.7};
    std::set<std::string> animated;
    for (const auto& [id, record] : enemies.items()) {
        const std::string base = Text(record, "BaseType"), skin = Text(record, "Skin");
        if (base.empty()) continue;
        const fs::path folder = fs::path("Animations/Enemy") / base;
        // The animation is the base type's own: its first skin lays the body out.
        const art::Rig baseRig = art::BuildRig(art::EnemyLook(base, base, Tags(record)), kEnemyHeight);
        const std::vector<std::string> tags = Tags(record);
        const bool boss = std::find(tags.begin(), tags.end(), "Boss") != tags.end();
        if (animated.insert(base).second) WriteAnimation(out, folder, base, baseRig, stage, art::EnemyClips(boss));
        const art::Rig rig = art::BuildRig(art::EnemyLook(base, skin.empty() ? base : skin, Tags(record)), kEnemyHeight);
        if (!skin.empty()) WriteSheet(out, folder, skin, rig, stage);
        if (skin != base) WriteSheet(out, folder, base, baseRig, stage);
        // The enemy preview shows a scenery kind in one of three grassland variants.
        if (std::find(tags.begin(), tags.end(), "Scenery") != tags.end() && !skin.empty())
            for (int variant = 1; variant <= 3; ++variant) {
                const std::string name = "Grassland" + skin + std::to_string(variant);
                WriteSheet(out, folder, name, art::BuildRig(art::EnemyLook(base, name, tags), kEnemyHeight), stage);
            }
        // The win-condition counters show a kind by its icon.
        Portrait(out, rig, "Enemies", id, "enemyIcon" + id);
        // A story dialog's speaker portrait, by the kind's id.
        Portrait(out, rig, "Dialogue", "dialogue" + id);
    }
}

// The heroes the inbox's built-in notes show, each on its "bg<id>Banner".
const std::set<std::string> kNoteHeroes = {"Hero01", "Hero03", "Hero04", "Hero05", "Hero06"};

void Heroes(Output& out, const nlohmann::json& heroes) {
    const art::Stage stage{150, 150, 14, 1.0};
    int index = 0;
    for (const auto& [id, record] : heroes.items()) {
        const std::string animation = Text(record, "AnimationID"), skin = Text(record, "SkinID");
        if (animation.empty() || skin.empty()) continue;
        const int rarity = record.value("UnlockStar", 1);
        const art::Rig rig = art::BuildRig(art::HeroLook(Text(record, "ClassType"), Tags(record), rarity, index++), kHeroHeight);
        const fs::path folder = fs::path("Animations/Heroes") / animation;
        WriteAnimation(out, folder, animation, rig, stage, art::HeroClips());
        WriteSheet(out, folder, skin, rig, stage);
        Portrait(out, rig, "Heroes", "iconHero" + skin);
        Portrait(out, rig, "Dialogue", "dialogue" + id);
        if (kNoteHeroes.contains(id))
            art::PaintHeroBanner([&](const art::Canvas& canvas, const std::string& collection,
                                     const std::string& name) { out.Sprite(canvas, collection, name); },
                                 rig, "bg" + id + "Banner", unsigned(index));
    }
}

// The tutorials' guide: an old ranger in a brown hood with a white beard and a walking staff,
// drawn only as the portrait of his dialogue box.
void Guide(Output& out) {
    art::Look look;
    look.head = art::Head::Hood;
    look.cloth = art::pal::Earth;
    look.trim = art::pal::Moss;
    look.weapon = art::Weapon::Staff;
    look.beard = true;
    look.cape = true;
    look.bulk = 1.15;
    Portrait(out, art::BuildRig(look, kHeroHeight), "Dialogue", "dialogueGuide");
}

// The towers' keeper, who speaks in place of the guide when the towers open: a short,
// sharp-eared archivist in a navy coat with copper trim and reading goggles, carrying the
// ledger of the floors climbed.
void TowerKeeper(Output& out) {
    art::Look look;
    look.cloth = art::pal::Navy;
    look.trim = art::pal::Copper;
    look.hat = art::Hat::Goggles;
    look.weapon = art::Weapon::Book;
    look.ears = true;
    look.height = 0.85;
    look.bulk = 0.95;
    Portrait(out, art::BuildRig(look, kHeroHeight), "Dialogue", "dialogueToots");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <documents folder> <output data folder>\n");
        return 2;
    }
    const fs::path documents = argv[1];
    Output out{argv[2]};
    try {
        Heroes(out, ReadDocument(documents, "Heroes.json"));
        Enemies(out, ReadDocument(documents, "Enemies.json"));
        Guide(out);
        TowerKeeper(out);
        art::PaintSprites(documents, [&](const art::Canvas& canvas, const std::string& collection, const std::string& name) {
            out.Sprite(canvas, collection, name);
        });
        art::PaintBoardSkillArt([&](const art::Canvas& canvas, const std::string& collection, const std::string& name) {
            out.Sprite(canvas, collection, name);
        });
        art::PaintEnemyAttackArt([&](const art::Canvas& canvas, const std::string& collection, const std::string& name) {
            out.Sprite(canvas, collection, name);
        });
        art::PaintGauntletArt(documents, [&](const art::Canvas& canvas, const std::string& collection, const std::string& name) {
            out.Sprite(canvas, collection, name);
        });
        art::PaintEventArt([&](const art::Canvas& canvas, const std::string& collection, const std::string& name) {
            out.Sprite(canvas, collection, name);
        });
        out.ok = art::PaintBitwiseArt(out.root) && out.ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return out.ok ? 0 : 1;
}
