// The catalogue's hero, rune, inbox, tutorial and general rows.
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/PlayerModel.h"
#include "src/net/ServerEndpointCall.h"

using engine::Dictionary;
using namespace ServerEndpoint;

// Percent-encodes one path segment, so an id can hold any byte without changing the shape of the
// URL. Letters, digits and "-._~" pass through, and other bytes become "%" and two upper-case hex
// digits: "a/b" gives "a%2Fb". Call it on a single segment, never a whole path, since "/" is
// escaped too, and only once, since "%" itself becomes "%25".
std::string ServerEndpoint::Encoded(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive. A signed char would make c >> 4 negative
    // and index before kHex.
    for (unsigned char c : segment) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space is 0x20, so indexes 2 and 0 give
            // "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Null heroes and heroes with an empty uuid are left out, so the list can be shorter than the
// input and positions close up: {A, null, B} becomes [A, B]. With nobody left, an empty list is
// returned.
engine::List ServerAPI::TeamUuids(const std::vector<const HeroData*>& heroData) {
    engine::List team;
    for (const HeroData* hero : heroData)
        if (hero && !hero->uuid().empty()) team.emplace_back(hero->uuid());
    return team;
}

void ServerAPI::GetAllUnlockedHeroData(Callback callback) { Direct(std::move(callback), "/heroes", HttpVerb::GET, nullptr); }

void ServerAPI::GetSingleHeroData(const std::string& heroUuid, Callback callback) {
    Direct(std::move(callback), "/heroes/" + Encoded(heroUuid), HttpVerb::GET, nullptr);
}

// The rune is named in the path and the price in the body. The amount goes out as given, 0
// included, with no check here against what the player owns.
void ServerAPI::CraftRune(const std::string& runeID, int diamondsToSpend, Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), "/rune/craft/" + Encoded(runeID), HttpVerb::POST, &body);
}

void ServerAPI::GetAllRunes(Callback callback) { Queued(std::move(callback), "/rune", HttpVerb::GET, nullptr); }

void ServerAPI::RankUpHero(const std::string& heroID, int diamondsToSpend, Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), "/heroes/rank_up/" + Encoded(heroID), HttpVerb::POST, &body);
}

// Wraps the caller's callback so that the player model is updated before the caller runs, and code
// reading the model from the callback already sees the unlock. The presence of
// "shard_dust_unlocked" is enough; its value is not read.
void ServerAPI::StarUpHero(const std::string& heroID, int diamondsToSpend, int numStars, Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}, {"incr_stars", numStars}};
    Queued(
        [callback = std::move(callback)](const ServerResponse& reply) {
            // The caller hears a refusal too: it holds an input blocker until the reply.
            if (reply.IsSuccess() && reply.ContainsKey("shard_dust_unlocked"))
                if (PlayerModel* player = PlayerModel::instance()) player->UnlockShardDust();
            if (callback) callback(reply);
        },
        "/heroes/star_up/" + Encoded(heroID), HttpVerb::POST, &body);
}

// The caller's dictionary is the whole request body, so its keys must already be the ones the
// server reads.
void ServerAPI::DustHeroShards(const Dictionary& heroesToDust, Callback callback) {
    Queued(std::move(callback), "/heroes/dust_shards", HttpVerb::POST, &heroesToDust);
}

// Each id is encoded separately, before the joining, so that a slash inside one cannot add a path
// segment.
void ServerAPI::EquipHero(const std::string& heroID, const std::string& runeID, int slotIndex, Callback callback) {
    Dictionary body{{"slot_index", slotIndex}};
    Queued(std::move(callback), "/heroes/" + Encoded(heroID) + "/equip/" + Encoded(runeID), HttpVerb::POST, &body);
}

void ServerAPI::UpgradeHeroSkill(const std::string& heroID, const std::string& serverSkillID, int diamondsToSpend,
                                 Callback callback) {
    Dictionary body{{kHcToSpend, diamondsToSpend}};
    Queued(std::move(callback), "/heroes/" + Encoded(heroID) + "/" + Encoded(serverSkillID) + "/level_up_skill",
           HttpVerb::POST, &body);
}

void ServerAPI::UsePotionsOnHero(const std::string& heroID, const Dictionary& body, Callback callback) {
    Queued(std::move(callback), "/heroes/" + Encoded(heroID) + "/level_up", HttpVerb::POST, &body);
}

void ServerAPI::GetAllPotionData(Callback callback) {
    Direct(std::move(callback), "/inventory/potions", HttpVerb::GET, nullptr);
}

void ServerAPI::UpgradeTeam(const Dictionary& teamUpgradeDict, Callback callback) {
    Queued(std::move(callback), "/heroes/team_upgrade", HttpVerb::POST, &teamUpgradeDict);
}

void ServerAPI::OpenInbox(Callback callback) { Queued(std::move(callback), "/inbox", HttpVerb::POST, nullptr); }

// The id travels in the body here, not in the path, so it is not percent-encoded.
void ServerAPI::CollectInboxReward(const std::string& messageId, Callback callback) {
    Dictionary body{{"message_id", messageId}};
    Queued(std::move(callback), "/inbox/collect", HttpVerb::POST, &body);
}

void ServerAPI::StartTutorial(const std::string& tutorialID, Callback callback) {
    Dictionary body{{"id", tutorialID}};
    Queued(std::move(callback), "/tutorials/start", HttpVerb::POST, &body);
}

// The duration is sent as a bare number; its unit is whatever the caller measured in.
void ServerAPI::CompleteTutorial(const std::string& tutorialID, int duration, Callback callback) {
    Dictionary body{{"id", tutorialID}, {"duration", duration}};
    Queued(std::move(callback), "/tutorials/complete", HttpVerb::POST, &body);
}

void ServerAPI::General::Time(Callback callback) { Direct(std::move(callback), "/time", HttpVerb::GET, nullptr); }

void ServerAPI::General::ServerVars(Callback callback) {
    QueuedNoRestart(std::move(callback), "/server_vars", HttpVerb::GET, nullptr);
}

void ServerAPI::General::ValidateInfoDocs(const Dictionary& infoDocHashes, Callback callback) {
    Queued(std::move(callback), "/info_docs", HttpVerb::POST, &infoDocHashes);
}

// There is no callback, so the game never learns whether this event arrived.
void ServerAPI::Analytics::UpgradeButtonUsed() {
    Direct(nullptr, std::string(PATH_ROOT) + "/upgrade_button", HttpVerb::POST, nullptr);
}

void ServerAPI::Analytics::UpgradeActionTaken() {
    Direct(nullptr, std::string(PATH_ROOT) + "/upgrade_action", HttpVerb::POST, nullptr);
}
