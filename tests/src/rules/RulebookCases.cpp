/*
 * Drives a host that carries out the game's rules through one table of requests, and checks both
 * its replies and the player state it leaves behind. A row pairs a starting state, written as JSON
 * text by the macros, with a request and the status, error name, transaction lists and holdings
 * expected of it. Replay hands each accepted row to the host callback, compares the reply's lists
 * as text, wraps the returned state in a PlayerState and reads the row's holdings back through
 * Held, with day counts taken from the reply instead. Each row carries its whole starting state,
 * so no row builds on another.
 */
#include "tests/src/rules/RulebookCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
#include "src/rules/PlayerState.h"

namespace rulecases {

namespace {

using K = Holding::Kind;
// Shortens the table's rows; a row that reads instead of acting spells out HttpVerb::GET.
constexpr HttpVerb POST = HttpVerb::POST;

// Hero01 of the game's design at level 5, rank 0, one star, its four rune slots filled and its
// active skill at level 1: a rank-up costs 1000 gold, the skill's next level 1000 gold and 3
// common skill scrolls.
#define HERO01(level, rank, stars, shards, runes, skill)                                                \
    R"({"hero_id":"Hero01","id":"uuid-hero01","level":)" #level R"(,"rank":)" #rank R"(,"stars":)" #stars \
    R"(,"shards":)" #shards R"(,"experience":0,"rune":)" runes                                          \
    R"(,"skills":[{"skill_id":"Hero01_Active","level":)" #skill R"(}]})"
// Builds a whole state by joining adjacent string literals, so each argument must be a literal and
// not a const char* variable. `heroes` is the inside of a list and may be "" for no hero, while
// `runes` and `scrolls` are whole lists with their brackets. Because `scrolls` comes last, text
// put after it adds top-level members: NONE R"(,"unowned_hero_shards":{"Hero05":29})" gives
// "scroll":[] followed by that member.
#define STATE(player, heroes, runes, scrolls)                                                   \
    R"({"player":)" player R"(,"hero":{"owned_heroes":[)" heroes R"(]},"rune":)" runes R"(,"scroll":)" \
        scrolls R"(})"
// The value of a hero's "rune" member with its four slots filled, which the rank-up rows need. It
// holds flags for the slots and not rune ids; the runes a player holds sit in the state's own
// "rune" list.
#define FULL "[true,true,true,true]"
// An empty JSON list, used wherever a list with its brackets is wanted: held runes, held scrolls,
// and a hero's slots in the dungeon battles. As slots it means a list without entries, which is
// not the same text as EMPTY_SLOTS with its four false ones.
#define NONE "[]"

// Holds 5 gold more than the rank-up's 1000, so a correct charge leaves 5 and not merely zero. The
// 50 diamonds are there to stay untouched: the request names an HC_to_spend of 7, and a host that
// charged it would leave 43.
const char* const kRankReady = STATE(R"({"soft_currency":1005,"hard_currency":50})", HERO01(5, 0, 1, 0, FULL, 1), NONE, NONE);
// One gold below the price, which pins the comparison at its edge: 999 is refused with
// InvalidCurrency, and both balances must read the same afterwards.
const char* const kRankShort = STATE(R"({"soft_currency":999,"hard_currency":50})", HERO01(5, 0, 1, 0, FULL, 1), NONE, NONE);
// Holds exactly the price, 1000 gold and 3 scrolls, so the row proves that an exact amount is
// enough and that both run down to 0. The refusals for a skill not unlocked and a hero not owned
// start here too, because nothing but the tested rule can then be what stops them.
const char* const kSkillReady = STATE(R"({"soft_currency":1000,"hard_currency":0})", HERO01(5, 0, 1, 0, FULL, 1), NONE,
                                      R"([{"id":"s1","scroll_id":"SkillScrollCommon","amount":3}])");
// Hero01 stands at the top star with 12 spare shards, and the dust starts at 4 so that adding can
// be told from setting: dusting 12 must give 16. The refusals ask for 13, for the string "12" and
// for another hero's id, and must leave the 12 shards where they are.
const char* const kDustReady = STATE(R"({"soft_currency":0,"shard_dust":4})", HERO01(5, 0, 7, 12, FULL, 1), NONE, NONE);
// Holds exactly what crafting RuneVitalityUncommon takes: 1000 gold, two RuneVitalityCommon and
// one RuneVitalityUncommonMat. After the craft these read 0 and the new rune reads 1. No hero is
// owned, since a craft concerns the player's runes alone.
const char* const kRecipeHeld = STATE(R"({"soft_currency":1000})", "", R"([{"rune_id":"RuneVitalityCommon","amount":2,"id":"r1"},)"
                                      R"({"rune_id":"RuneVitalityUncommonMat","amount":1,"id":"r2"}])", NONE);
// Diamonds 10 above the price and time stones above zero, so the purchase shows both sides as
// changes: 60 - 50 = 10 diamonds and 3 + 10 = 13 stones. Rows whose request should change nothing,
// such as the tutorial, analytics and inbox ones, reuse it as a state with known balances.
const char* const kStonesReady = STATE(R"({"hard_currency":60,"time_stones":3})", "", NONE, NONE);

// The team upgrade's states: Hero01 with its three skills, and the potions of the "item" list.
#define HERO01_SKILLS(level, rank, stars, shards, runes, active, passive)                                 \
    R"({"hero_id":"Hero01","id":"uuid-hero01","level":)" #level R"(,"rank":)" #rank R"(,"stars":)" #stars \
    R"(,"shards":)" #shards R"(,"experience":0,"rune":)" runes R"(,"skills":[{"skill_id":"Hero01_Active","level":)" \
    #active R"(},{"skill_id":"Hero01_Passive","level":)" #passive R"(},{"skill_id":"Leader_Human","level":0}]})"
// STATE with an "item" list added, which always holds one record of tiny potions. `tinyPotions` is
// turned into text by #, so pass a plain number; 0 leaves a record with amount 0 and does not drop
// the record. `player`, `hero`, `runes` and `scrolls` are JSON fragments given as string literals,
// as for STATE.
#define TEAM_STATE(player, hero, runes, scrolls, tinyPotions)                                                   \
    R"({"player":)" player R"(,"hero":{"owned_heroes":[)" hero R"(]},"rune":)" runes R"(,"scroll":)" scrolls    \
    R"(,"item":[{"item_type":"potion","item_id":"ExperiencePotionTiny","id":"p1","amount":)" #tinyPotions R"(}]})"
// Four slots, none filled. The length matters as well as the flags: slots 0 to 3 can be equipped,
// and the row that asks for slot 4 expects InvalidSlot.
#define EMPTY_SLOTS "[false,false,false,false]"
// Exactly the 3 scrolls that the active skill's second level takes, so a plan that levels the
// skill must leave 0 and a refused plan must leave 3.
#define COMMON_SCROLLS R"([{"id":"s1","scroll_id":"SkillScrollCommon","amount":3}])"

// Level 5 to 7 takes 130 xp and 300 gold; the second star 20 shards and 500 gold; the active
// skill's second level 1000 gold and 3 common scrolls: 1800 gold in all.
const char* const kTeamReady = TEAM_STATE(R"({"soft_currency":2000,"level":30})",
                                          HERO01_SKILLS(5, 0, 1, 25, EMPTY_SLOTS, 1, 0), NONE, COMMON_SCROLLS, 4);
// One level-up action of a team plan; the numbers are turned into text by #. The cost is the
// client's claim and has to match the design's: LEVEL_UP(3, 7, 300) passes from level 5, the same
// with a cost of 1 is refused. The key is "targetlevel" here, while the body of the single hero's
// level_up path spells it "target_level".
#define LEVEL_UP(tiny, target, gold) \
    R"({"level_up":{"potions":{"ExperiencePotionTiny":)" #tiny R"(},"targetlevel":)" #target R"(,"soft_currency_cost":)" #gold R"(}})"
// One skill action of a team plan. `skill` must be a string literal, since it is joined between
// the JSON quotes and not turned into text. The action names no target level: Hero01_Active at 1
// comes out at 2.
#define SKILL_UP(skill) R"({"level_up_skill":{"skill_id":")" skill R"("}})"
// One equip action of a team plan. `rune` is a string literal, `slot` and `craft` are bare tokens
// turned into JSON by #. With `craft` false the rune must be held; with true its recipe is spent,
// and the rows refuse true for a rune the player already holds.
#define EQUIP(slot, rune, craft) \
    R"({"equip_rune":{"slot_index":)" #slot R"(,"rune_id":")" rune R"(","craft":)" #craft R"(}})"
// A whole team_upgrade body for one hero. The key is the owned record's id, "uuid-hero01", and not
// the hero id "Hero01". `actions` is the inside of the list, so the caller writes the commas
// between actions, and PLAN("") gives an empty list, which is refused as InvalidUpgrade.
#define PLAN(actions) R"({"uuid-hero01":[)" actions R"(]})"
// Three actions whose gold adds up: 300 for the levels, 500 for the star, 1000 for the skill, 1800
// together. From 2000 gold it leaves 200. From 1799 it fails only at the last action, and that row
// checks that the level, star, shards, scrolls and potions of the earlier steps are unchanged too.
const char* const kTeamPlan = PLAN(LEVEL_UP(3, 7, 300) R"(,{"star_up":{}},)" SKILL_UP("Hero01_Active"));

// The battle pass's ladder on track "0" at `tier`, with the player's diamonds.
#define PASS(active, tier, free, premium, diamonds)                                                                \
    R"({"player":{"soft_currency":0,"hard_currency":)" #diamonds R"(},"seasonal_rewards":{"battle_pass":)" #active \
    R"(,"track_id":"0","featured_hero":"Hero09","accumulated_soft_currency":0,"tier_points":0,)"                  \
    R"("tiers_status":{"current_tier":)" #tier R"(,"unclaimed_free_tiers":)" free R"(,"unclaimed_premium_tiers":)" \
        premium R"(}}})"
// Rank 0's four common runes held, and the gold of rank 1.
const char* const kRanksReady =
    TEAM_STATE(R"({"soft_currency":1000,"level":30})", HERO01_SKILLS(5, 0, 1, 0, EMPTY_SLOTS, 1, 0),
               R"([{"rune_id":"RuneVitalityCommon","amount":1,"id":"r1"},{"rune_id":"RuneGuardCommon","amount":1,"id":"r2"},)"
               R"({"rune_id":"RuneMightCommon","amount":1,"id":"r3"},{"rune_id":"RunePrecisionCommon","amount":1,"id":"r4"}])",
               NONE, 0);
// Fills slots 0 to 2 of rank 0 and ends without a comma, so the caller goes on with the next
// action. One row adds the fourth rune and then the rank-up, which succeeds; another adds the
// rank-up directly, leaving slot 3 empty, and must be refused with all the runes still held.
#define EQUIP_RANK0_FIRST3                                                                             \
    EQUIP(0, "RuneVitalityCommon", false) "," EQUIP(1, "RuneGuardCommon", false) "," EQUIP(2, "RuneMightCommon", false)

// Stages 0 and 1 of the first list won, stage 2 open; today's plays of stages 0 and 1 counted.
#define CAMPAIGN(diamonds)                                                                                   \
    R"({"player":{"hard_currency":)" #diamonds R"(},)"                                                      \
    R"("campaign_progression":{"Area0":{"0":{"completed_stages":[{"stars":3},{"stars":2}]}}},)"            \
    R"("campaign_stage_attempt":{"0-0-0-0":2,"0-0-0-1":5}})"
// The body of a daily-plays reset. HC_to_spend is fixed at 1, while the rows expect 30 diamonds to
// be taken, so a host that believed the request would fail them. With CAMPAIGN's two wins, stages
// 0 to 2 are open: STAGE(2) is accepted and STAGE(3) is not.
#define STAGE(stage) R"({"area_number":0,"difficulty":0,"stage_number":)" #stage R"(,"HC_to_spend":1})"

// DungeonWorld0 (open on the cases' day) and DungeonWorld1 (closed) with their attempts spent.
#define DUNGEONS(tokens, diamonds, resets)                                                                 \
    R"({"player":{"dungeon_attempt_tokens":)" #tokens R"(,"hard_currency":)" #diamonds R"(},)"            \
    R"("dungeon_progression":{"resets_available":)" #resets                                              \
    R"(,"DungeonWorld0":{"complete_stages":2,"attempts_available":0},)"                                 \
    R"("DungeonWorld1":{"complete_stages":1,"attempts_available":1}}})"

// Two stages of each of DungeonWorld0 and DungeonWorld1 won, 3 attempts left in each; a battle
// of DungeonWorld0's first stage farms 150 gold, a common precision rune (under a fresh record
// id, so its list is not compared) and 5 shard dust.
#define DUNGEON_FARM(level, stones, infinity)                                                               \
    R"({"player":{"level":)" #level R"(,"time_stones":)" #stones R"(,"soft_currency":0,"shard_dust":0},)"    \
    R"("purchase_bonus_unlocks":{"infinity_stone":)" #infinity R"(},"rune":[],)"                            \
    R"("dungeon_progression":{"resets_available":0,"DungeonWorld0":{"complete_stages":2,"attempts_available":3},)" \
    R"("DungeonWorld1":{"complete_stages":2,"attempts_available":3}}})"
// The body of a dungeon auto-battle. The day is sent as a JSON string and the stage and the battle
// count as numbers. Day 4 is the one the rows treat as today; FARM("DungeonWorld0", 0, 1, 3) names
// another and expects DungeonClosed.
#define FARM(dungeon, stage, battles, day) \
    R"({"world_id":")" dungeon R"(","stage_number":)" #stage R"(,"num_battles":)" #battles R"(,"dungeon_day":")" #day R"("})"

// The store's states: the player's record, and the ledger's members over a seed of its own.
#define STORE(player, ledger)                                                                        \
    R"({"player":)" player R"(,"hero":{"owned_heroes":[]},"item":[],"rune":[],"offline_store":{)" ledger \
    R"("seed":"case-seed"}})"

// Expected lists are compared as text with what engine::ToJson writes, so the order of the
// members, the missing blanks and the explicit null all matter. Write new expectations in just
// this form: amount, item_type, model_object.
const char* const kGold1000 = R"([{"amount":1000,"item_type":"soft_currency","model_object":null}])";

// ---- the campaign's auto-battle, the events and the daily login ----

// The first list's stage 0 (2 energy; 20 gold and 4 player xp a battle) and the heroic list's
// stages 0 (8 energy, 2 medals) and 5 (also a shard of Hero12, whom nobody owns here), won with
// `stars`. Level 1 takes 25 xp to level 2, whose rewards are 150 gold and 10 energy.
#define AUTO_STATE(level, energy, stones, infinity, stars)                                                        \
    R"({"player":{"level":)" #level R"(,"experience":0,"energy":)" #energy R"(,"time_stones":)" #stones           \
    R"(,"soft_currency":0},"purchase_bonus_unlocks":{"infinity_stone":)" #infinity R"(},"hero":{"owned_heroes":[]},)" \
    R"("campaign_progression":{"Area0":{"0":{"completed_stages":[{"stars":)" #stars R"(}]},)"                      \
    R"("1":{"completed_stages":[{"stars":3},{"stars":3},{"stars":3},{"stars":3},{"stars":3},{"stars":3}]}}},)"     \
    R"("campaign_stage_attempt":{"0-0-1-0":4}})"
// The body of a campaign auto-battle; difficulty 0 is the first list and 1 the heroic one. AUTO(0,
// 0, 10) costs 10 x 2 = 20 energy and 10 time stones, and 10 is the largest count accepted, as 11
// and 0 both expect InvalidBattleCount. AUTO(1, 0, 2) is refused because AUTO_STATE already counts
// 4 plays of that stage today.
#define AUTO(difficulty, stage, battles) \
    R"({"area_number":0,"difficulty":)" #difficulty R"(,"stage_number":)" #stage R"(,"num_battles":)" #battles R"(})"

// The calendar at the unlock level (3) or below it, with no claim in this month yet: the first
// entry gives 500 gold.
// The trials' pool sells 10 energy for 50 diamonds, three times a day; the purchases of
// another day count none.
#define EVENT_ENERGY(diamonds)                                                                       \
    R"({"player":{"hard_currency":)" #diamonds R"(,"legendary_hero_event_energy":0},)"              \
    R"("generalized_event_energy_purchases":{"legendary_hero_event_energy":{"count":3,)"            \
    R"("last":"Mon, 01-Jan-2024 00:00:00 GMT"}}})"
// The body of an event energy purchase. `event` is a string literal and `ad` a bare true or false.
// The rows refuse true with AdUnverified even though 60 diamonds would cover the price, so an ad
// purchase must not turn into a paid one.
#define BUY_ENERGY(event, ad) R"({"event_id":")" event R"(","from_ad":)" #ad R"(})"

// The trials' first stage (3 energy; 70 gold a battle and 2 of Hero15's shards, 8 at most, as
// its limited reward) won with `stars` and 6 limited shards given; its bonus stage 2 won too.
#define EVENT_STATE(energy, stones, stars)                                                                    \
    R"({"player":{"level":10,"experience":0,"legendary_hero_event_energy":)" #energy R"(,"time_stones":)" #stones \
    R"(,"soft_currency":0},"purchase_bonus_unlocks":{"infinity_stone":false},"hero":{"owned_heroes":[]},)"      \
    R"("generalized_event_stages":{"legendary_archmage_trials":{"0":{"0":{"stars":)" #stars                     \
    R"(,"limited":6},"2":{"stars":1,"limited":0}}}},"generalized_event_started":[]})"
// The body of an event auto-battle, which names the stage twice, by number and by id. The two have
// to belong together: number 0 with "Area00Stage03" is accepted, number 0 with "Area04Stage09"
// expects StageNotFound. Three battles are the most that may be tried here without a refusal being
// expected, since the row with 4 expects InvalidBattleCount.
#define EVENT_AUTO(stage, stageID, battles)                                                                     \
    R"({"event_id":"legendary_archmage_trials","chapter_id":"archmage_1","chapter_number":0,"stage_number":)" \
    #stage R"(,"stage_id":")" stageID R"(","num_battles":)" #battles R"(})"

// One body for both the start and the report of an event stage, so a start carries stars and a
// result as well. The stars are fixed at 3 whatever `result` says; the lost battle sends them too,
// and still expects an empty reward and a limited count that stays at 6.
#define EVENT_STAGE(stage, stageID, result)                                                                     \
    R"({"event_id":"legendary_archmage_trials","chapter_id":"archmage_1","chapter_number":0,"stage_number":)" \
    #stage R"(,"stage_id":")" stageID R"(","stars":3,"result":")" result R"("})"

// The 7 claims stored here belong to no claim of the current month, so the next one must give the
// first entry, 500 gold, and not an eighth. Level 3 may claim; level 2 expects
// LoginCalendarLocked.
#define CALENDAR(level) \
    R"({"player":{"level":)" #level R"(,"soft_currency":0},"login_calendar_claims":{"month":"","claims":7}})"

// ---- the campaign's battles ----

// The first list's stage 0 (2 energy; a win gives 20 gold, 4 player xp and 20 hero xp, the
// first also 120 gold, 12 player xp and 60 hero xp, joined) with `won` its entries of the progression
// (none: not won yet, stage 1 locked), Hero01 owned, and the heroic list open with its stage 0
// played `heroic` times today. Level 1 takes 25 xp to level 2.
#define BATTLE_STATE(energy, experience, won, heroic) BATTLE_STATE_AT(1, energy, experience, won, heroic)
// The same state at a chosen level: the objective rows use level 6, where a win is counted for the
// day, and BATTLE_STATE passes 1, where it is not. `won` is the inside of a list, so "" means no
// stage won and {"stars":2} one. In the attempts key "0-0-1-0" the last two numbers are the
// difficulty and the stage, here the heroic stage 0.
#define BATTLE_STATE_AT(level, energy, experience, won, heroic)                                             \
    R"({"player":{"level":)" #level R"(,"experience":)" #experience R"(,"energy":)" #energy R"(,"soft_currency":0},)"   \
    R"("hero":{"owned_heroes":[)" HERO01(5, 0, 1, 0, FULL, 1) R"(]},)"                                      \
    R"("campaign_progression":{"Area0":{"0":{"completed_stages":[)" won R"(]},"1":{"completed_stages":[]}}},)" \
    R"("campaign_stage_attempt":{"0-0-1-0":)" #heroic R"(},"campaign_stage_started":[]})"
// A player of `level` holding `points` quest points, no gold and no diamonds.
#define OBJECTIVE_STATE(level, points) \
    R"({"player":{"level":)" #level R"(,"quest_points":)" #points R"(,"soft_currency":0,"hard_currency":0}})"
// The body of a battle's start. `team` is the inside of the list, with each id in its own JSON
// quotes: OURS gives one owned hero, "" gives an empty team and expects InvalidTeam, and an id
// that no owned hero has expects HeroNotOwned. These refusals must leave the energy at 10.
#define BATTLE_START(difficulty, stage, team)                                                             \
    R"({"area_id":"Area00","area_number":0,"difficulty":)" #difficulty R"(,"stage_id":"","stage_number":)" \
    #stage R"(,"team":[)" team R"(]})"
// The body of a battle's report, for the first list of area 0. `drops` is a JSON object of what
// the client says it picked up. A win is paid from the stage's own rewards, with "{}" still giving
// the full list. A loss pays the reported drops up to a limit: 10 gold gives 10, but 5000 gold and
// 50 xp give 16 and 3.
#define BATTLE_END(stage, result, stars, drops)                                                        \
    R"({"area_number":0,"difficulty":0,"stage_number":)" #stage R"(,"result":")" result R"(","stars":)" \
    #stars R"(,"coregame_rewards":)" drops R"(,"metrics":{}})"
// What one replayed win of stage 0 grants. The hero experience appears in the list only; the rows
// check the player's gold at 20 and experience at 4 in the state.
#define FARM_0                                                                  \
    R"([{"amount":20,"item_type":"soft_currency","model_object":null},)"        \
    R"({"amount":4,"item_type":"player_experience","model_object":null},)"     \
    R"({"amount":20,"item_type":"hero_experience","model_object":null}])"
// The farm rewards and the first-win rewards added up by kind instead of listed twice: 20 + 120 =
// 140 gold, 4 + 12 = 16 player xp, 20 + 60 = 80 hero xp. Starting from 10 xp, the 16 make 26,
// which is level 2 with 1 left over, as the levelling row expects.
#define FIRST_WIN_0                                                             \
    R"([{"amount":140,"item_type":"soft_currency","model_object":null},)"       \
    R"({"amount":16,"item_type":"player_experience","model_object":null},)"    \
    R"({"amount":80,"item_type":"hero_experience","model_object":null}])"
// A single list element with its JSON quotes, meant for BATTLE_START, which adds the brackets.
// DUNGEON_START takes the whole list instead, and so has OWN_TEAM.
#define OURS R"("uuid-hero01")"
// The stage's energy as a consumed list. The report rows expect it as well as the start row,
// because their state lists no started battle: a report without a start pays the energy itself, 10
// down to 8. The null model_object relies on ListAt taking out the recharge time first.
#define ENERGY_2 R"([{"amount":2,"item_type":"energy","model_object":null}])"

}  // namespace

// Builds the table on the first call and hands out the same one afterwards. A row reads: name,
// starting state, verb, path, body, status, error name, consumed list, reward list, holdings
// afterwards. In the two lists nullptr means not compared, "[]" a list that must be present and
// empty, and "(none)" a list that must be missing. Macros used by one group of rows are defined
// among them and undefined after, which keeps short names such as NODE or SLOT from leaking into
// later rows.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // ---- a hero's rank ----
        {"rank-up charges the design's gold, not what the request names", kRankReady, POST, "/heroes/rank_up/Hero01",
         R"({"HC_to_spend":7})", 200, nullptr, kGold1000, "[]",
         {{K::Balance, "soft_currency", 5}, {K::Balance, "hard_currency", 50}}},
        {"rank-up short of gold", kRankShort, POST, "/heroes/rank_up/Hero01", R"({"HC_to_spend":7})", 400,
         "InvalidCurrency", nullptr, nullptr, {{K::Balance, "soft_currency", 999}, {K::Balance, "hard_currency", 50}}},
        {"rank-up of a hero not owned", kRankReady, POST, "/heroes/rank_up/Hero09", R"({"HC_to_spend":0})", 400,
         "HeroNotOwned", nullptr, nullptr, {{K::Balance, "soft_currency", 1005}}},
        {"rank-up with a rune slot empty",
         STATE(R"({"soft_currency":5000})", HERO01(5, 0, 1, 0, "[true,false,true,true]", 1), NONE, NONE), POST,
         "/heroes/rank_up/Hero01", R"({"HC_to_spend":0})", 400, "RankUpNotAllowed", nullptr, nullptr,
         {{K::Balance, "soft_currency", 5000}}},
        {"rank-up below the rank's hero level", STATE(R"({"soft_currency":5000})", HERO01(4, 0, 1, 0, FULL, 1), NONE, NONE),
         POST, "/heroes/rank_up/Hero01", R"({"HC_to_spend":0})", 400, "RankUpNotAllowed", nullptr, nullptr,
         {{K::Balance, "soft_currency", 5000}}},
        {"rank-up at the top rank", STATE(R"({"soft_currency":900000})", HERO01(60, 5, 1, 0, FULL, 1), NONE, NONE), POST,
         "/heroes/rank_up/Hero01", R"({"HC_to_spend":0})", 400, "RankUpNotAllowed", nullptr, nullptr,
         {{K::Balance, "soft_currency", 900000}}},

        // ---- a skill's level ----
        {"skill level spends the design's gold and scrolls", kSkillReady, POST, "/heroes/Hero01/Hero01_Active/level_up_skill",
         R"({"HC_to_spend":0})", 200, nullptr,
         R"([{"amount":1000,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":3,"item_type":"scroll","model_object":{"scroll_id":"SkillScrollCommon"}}])",
         "[]", {{K::Balance, "soft_currency", 0}, {K::Scroll, "SkillScrollCommon", 0}}},
        {"skill level short of scrolls",
         STATE(R"({"soft_currency":1000})", HERO01(5, 0, 1, 0, FULL, 1), NONE,
               R"([{"id":"s1","scroll_id":"SkillScrollCommon","amount":2}])"),
         POST, "/heroes/Hero01/Hero01_Active/level_up_skill", R"({"HC_to_spend":0})", 400, "SkillNotUpgradable", nullptr,
         nullptr, {{K::Balance, "soft_currency", 1000}, {K::Scroll, "SkillScrollCommon", 2}}},
        {"skill level short of gold",
         STATE(R"({"soft_currency":999})", HERO01(5, 0, 1, 0, FULL, 1), NONE,
               R"([{"id":"s1","scroll_id":"SkillScrollCommon","amount":3}])"),
         POST, "/heroes/Hero01/Hero01_Active/level_up_skill", R"({"HC_to_spend":0})", 400, "InvalidCurrency", nullptr,
         nullptr, {{K::Balance, "soft_currency", 999}, {K::Scroll, "SkillScrollCommon", 3}}},
        {"skill level of a skill not unlocked", kSkillReady, POST, "/heroes/Hero01/Hero01_Passive/level_up_skill",
         R"({"HC_to_spend":0})", 400, "SkillNotUnlocked", nullptr, nullptr, {{K::Balance, "soft_currency", 1000}}},
        {"skill level above the hero's level",
         STATE(R"({"soft_currency":9000})", HERO01(5, 0, 1, 0, FULL, 2), NONE,
               R"([{"id":"s2","scroll_id":"SkillScrollUncommon","amount":3}])"),
         POST, "/heroes/Hero01/Hero01_Active/level_up_skill", R"({"HC_to_spend":0})", 400, "SkillNotUpgradable", nullptr,
         nullptr, {{K::Balance, "soft_currency", 9000}}},
        {"skill level of a hero not owned", kSkillReady, POST, "/heroes/Hero09/Hero09_Active/level_up_skill",
         R"({"HC_to_spend":0})", 400, "HeroNotOwned", nullptr, nullptr, {{K::Scroll, "SkillScrollCommon", 3}}},

        // ---- spare shards ----
        {"dusting turns a top-star hero's shards into shard dust", kDustReady, POST, "/heroes/dust_shards",
         R"({"uuid-hero01":12})", 200, nullptr,
         R"([{"amount":12,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}])",
         R"([{"amount":12,"item_type":"shard_dust","model_object":null}])",
         {{K::HeroShards, "Hero01", 0}, {K::Balance, "shard_dust", 16}}},
        {"dusting below the top star", STATE(R"({"shard_dust":4})", HERO01(5, 0, 6, 12, FULL, 1), NONE, NONE), POST,
         "/heroes/dust_shards", R"({"uuid-hero01":12})", 400, "HeroNotAtMaxStars", nullptr, nullptr,
         {{K::HeroShards, "Hero01", 12}, {K::Balance, "shard_dust", 4}}},
        {"dusting more shards than the hero holds", kDustReady, POST, "/heroes/dust_shards", R"({"uuid-hero01":13})", 400,
         "InvalidShardCount", nullptr, nullptr, {{K::HeroShards, "Hero01", 12}, {K::Balance, "shard_dust", 4}}},
        {"dusting a count that is no number", kDustReady, POST, "/heroes/dust_shards", R"({"uuid-hero01":"12"})", 400,
         "InvalidShardCount", nullptr, nullptr, {{K::HeroShards, "Hero01", 12}}},
        {"dusting a hero not owned", kDustReady, POST, "/heroes/dust_shards", R"({"uuid-nobody":3})", 400,
         "HeroNotOwned", nullptr, nullptr, {{K::HeroShards, "Hero01", 12}}},
        {"dusting nothing", kDustReady, POST, "/heroes/dust_shards", nullptr, 400, "NothingToDust", nullptr, nullptr,
         {{K::HeroShards, "Hero01", 12}}},

        // ---- a rune's craft ----
        {"rune craft spends its recipe and the design's gold", kRecipeHeld, POST, "/rune/craft/RuneVitalityUncommon",
         R"({"HC_to_spend":0})", 200, nullptr,
         R"([{"amount":1000,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":2,"item_type":"rune","model_object":{"rune_id":"RuneVitalityCommon"}},)"
         R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneVitalityUncommonMat"}}])",
         nullptr,
         {{K::Balance, "soft_currency", 0},
          {K::Rune, "RuneVitalityUncommon", 1},
          {K::Rune, "RuneVitalityCommon", 0},
          {K::Rune, "RuneVitalityUncommonMat", 0}}},
        {"rune craft without its ingredients",
         STATE(R"({"soft_currency":1000})", "", R"([{"rune_id":"RuneVitalityCommon","amount":1,"id":"r1"},)"
               R"({"rune_id":"RuneVitalityUncommonMat","amount":1,"id":"r2"}])", NONE),
         POST, "/rune/craft/RuneVitalityUncommon", R"({"HC_to_spend":0})", 400, "MissingIngredients", nullptr, nullptr,
         {{K::Balance, "soft_currency", 1000}, {K::Rune, "RuneVitalityCommon", 1}}},
        {"rune craft short of gold",
         STATE(R"({"soft_currency":999})", "", R"([{"rune_id":"RuneVitalityCommon","amount":2,"id":"r1"},)"
               R"({"rune_id":"RuneVitalityUncommonMat","amount":1,"id":"r2"}])", NONE),
         POST, "/rune/craft/RuneVitalityUncommon", R"({"HC_to_spend":0})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "soft_currency", 999}, {K::Rune, "RuneVitalityCommon", 2}, {K::Rune, "RuneVitalityUncommon", 0}}},
        {"rune craft of a rune without a recipe", kRecipeHeld, POST, "/rune/craft/RuneVitalityCommon",
         R"({"HC_to_spend":0})", 400, "RuneNotCraftable", nullptr, nullptr, {{K::Rune, "RuneVitalityCommon", 2}}},

        // ---- a team upgrade ----
        {"a team upgrade carries out the plan and spends what it claims", kTeamReady, POST, "/heroes/team_upgrade",
         kTeamPlan, 200, nullptr,
         R"([{"amount":1800,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":3,"item_type":"potion","model_object":{"item_id":"ExperiencePotionTiny"}},)"
         R"({"amount":20,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}},)"
         R"({"amount":3,"item_type":"scroll","model_object":{"scroll_id":"SkillScrollCommon"}}])",
         "(none)",
         {{K::Balance, "soft_currency", 200},
          {K::Potion, "ExperiencePotionTiny", 1},
          {K::Scroll, "SkillScrollCommon", 0},
          {K::HeroLevel, "Hero01", 7},
          {K::HeroXp, "Hero01", 20},
          {K::HeroStars, "Hero01", 2},
          {K::HeroShards, "Hero01", 5},
          {K::Skill, "Hero01/Hero01_Active", 2}}},
        {"a team upgrade equips held runes and ranks up, unlocking the rank's skill", kRanksReady, POST,
         "/heroes/team_upgrade", PLAN(EQUIP_RANK0_FIRST3 "," EQUIP(3, "RunePrecisionCommon", false) R"(,{"rank_up":{}})"),
         200, nullptr,
         R"([{"amount":1000,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneGuardCommon"}},)"
         R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneMightCommon"}},)"
         R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RunePrecisionCommon"}},)"
         R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneVitalityCommon"}}])",
         nullptr,
         {{K::Balance, "soft_currency", 0},
          {K::Rune, "RuneGuardCommon", 0},
          {K::HeroRank, "Hero01", 1},
          {K::Skill, "Hero01/Hero01_Passive", 1},
          {K::Skill, "Hero01/Leader_Human", 0}}},
        {"a team upgrade crafts a rune the slot asks for from its recipe",
         TEAM_STATE(R"({"soft_currency":1000,"level":30})", HERO01_SKILLS(8, 1, 1, 0, EMPTY_SLOTS, 1, 1),
                    R"([{"rune_id":"RuneVitalityCommon","amount":2,"id":"r1"},)"
                    R"({"rune_id":"RuneVitalityUncommonMat","amount":1,"id":"r2"}])",
                    NONE, 0),
         POST, "/heroes/team_upgrade", PLAN(EQUIP(0, "RuneVitalityUncommon", true)), 200, nullptr,
         R"([{"amount":1000,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":2,"item_type":"rune","model_object":{"rune_id":"RuneVitalityCommon"}},)"
         R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneVitalityUncommonMat"}}])",
         nullptr, {{K::Balance, "soft_currency", 0}, {K::Rune, "RuneVitalityCommon", 0}, {K::HeroRank, "Hero01", 1}}},
        {"a team upgrade of no heroes", kTeamReady, POST, "/heroes/team_upgrade", nullptr, 400, "EmptyUpgrade", nullptr,
         nullptr, {{K::Balance, "soft_currency", 2000}}},
        {"a team upgrade of a hero not owned", kTeamReady, POST, "/heroes/team_upgrade",
         R"({"uuid-nobody":[{"star_up":{}}]})", 400, "HeroNotOwned", nullptr, nullptr, {{K::Balance, "soft_currency", 2000}}},
        {"a team upgrade of a hero without actions", kTeamReady, POST, "/heroes/team_upgrade", PLAN(""), 400,
         "InvalidUpgrade", nullptr, nullptr, {{K::Balance, "soft_currency", 2000}}},
        {"a team upgrade's level-up priced other than the design's", kTeamReady, POST, "/heroes/team_upgrade",
         PLAN(LEVEL_UP(3, 7, 1)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::Balance, "soft_currency", 2000}, {K::HeroLevel, "Hero01", 5}, {K::Potion, "ExperiencePotionTiny", 4}}},
        {"a team upgrade's level-up with more potions than held", kTeamReady, POST, "/heroes/team_upgrade",
         PLAN(LEVEL_UP(5, 7, 300)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::HeroLevel, "Hero01", 5}, {K::Potion, "ExperiencePotionTiny", 4}}},
        {"a team upgrade's level-up whose potions do not reach the level", kTeamReady, POST, "/heroes/team_upgrade",
         PLAN(LEVEL_UP(2, 7, 300)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::HeroLevel, "Hero01", 5}, {K::Potion, "ExperiencePotionTiny", 4}}},
        {"a team upgrade's two level-ups claiming the same potions", kTeamReady, POST, "/heroes/team_upgrade",
         PLAN(LEVEL_UP(2, 6, 150) "," LEVEL_UP(3, 7, 150)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::HeroLevel, "Hero01", 5}, {K::Potion, "ExperiencePotionTiny", 4}, {K::Balance, "soft_currency", 2000}}},
        // Level 12 to 13 takes 145 xp and 300 gold; the cap is the player's level, but never
        // below the 12 allowed before the limit.
        {"a team upgrade's level-up within the cap of the player's level",
         TEAM_STATE(R"({"soft_currency":300,"level":13})", HERO01_SKILLS(12, 0, 1, 0, EMPTY_SLOTS, 1, 0), NONE, NONE, 4),
         POST, "/heroes/team_upgrade", PLAN(LEVEL_UP(3, 13, 300)), 200, nullptr,
         R"([{"amount":300,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":3,"item_type":"potion","model_object":{"item_id":"ExperiencePotionTiny"}}])",
         "(none)", {{K::HeroLevel, "Hero01", 13}, {K::HeroXp, "Hero01", 5}, {K::Potion, "ExperiencePotionTiny", 1}}},
        {"a team upgrade's level-up past the cap of the player's level",
         TEAM_STATE(R"({"soft_currency":300,"level":5})", HERO01_SKILLS(12, 0, 1, 0, EMPTY_SLOTS, 1, 0), NONE, NONE, 4),
         POST, "/heroes/team_upgrade", PLAN(LEVEL_UP(3, 13, 300)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::HeroLevel, "Hero01", 12}, {K::Potion, "ExperiencePotionTiny", 4}, {K::Balance, "soft_currency", 300}}},
        {"a team upgrade's star-up without the shards",
         TEAM_STATE(R"({"soft_currency":2000,"level":30})", HERO01_SKILLS(5, 0, 1, 19, EMPTY_SLOTS, 1, 0), NONE, NONE, 4),
         POST, "/heroes/team_upgrade", PLAN(R"({"star_up":{}})"), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::HeroStars, "Hero01", 1}, {K::HeroShards, "Hero01", 19}, {K::Balance, "soft_currency", 2000}}},
        {"a team upgrade whose gold runs out before its last action",
         TEAM_STATE(R"({"soft_currency":1799,"level":30})", HERO01_SKILLS(5, 0, 1, 25, EMPTY_SLOTS, 1, 0), NONE,
                    COMMON_SCROLLS, 4),
         POST, "/heroes/team_upgrade", kTeamPlan, 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::Balance, "soft_currency", 1799},
          {K::HeroLevel, "Hero01", 5},
          {K::HeroStars, "Hero01", 1},
          {K::HeroShards, "Hero01", 25},
          {K::Scroll, "SkillScrollCommon", 3},
          {K::Potion, "ExperiencePotionTiny", 4}}},
        {"a team upgrade's equip of a rune the slot does not ask for", kRanksReady, POST, "/heroes/team_upgrade",
         PLAN(EQUIP(0, "RuneGuardCommon", false)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::Rune, "RuneGuardCommon", 1}}},
        {"a team upgrade's craft of a rune that is held", kRanksReady, POST, "/heroes/team_upgrade",
         PLAN(EQUIP(0, "RuneVitalityCommon", true)), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::Rune, "RuneVitalityCommon", 1}}},
        {"a team upgrade's rank-up with a rune slot empty", kRanksReady, POST, "/heroes/team_upgrade",
         PLAN(EQUIP_RANK0_FIRST3 R"(,{"rank_up":{}})"), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::HeroRank, "Hero01", 0}, {K::Rune, "RuneVitalityCommon", 1}, {K::Balance, "soft_currency", 1000}}},
        {"a team upgrade's level of a skill not unlocked", kTeamReady, POST, "/heroes/team_upgrade",
         PLAN(SKILL_UP("Hero01_Passive")), 400, "InvalidUpgrade", nullptr, nullptr,
         {{K::Skill, "Hero01/Hero01_Passive", 0}, {K::Scroll, "SkillScrollCommon", 3}}},
        {"a team upgrade's action of no known kind", kTeamReady, POST, "/heroes/team_upgrade", PLAN(R"({"ascend":{}})"),
         400, "InvalidUpgrade", nullptr, nullptr, {{K::Balance, "soft_currency", 2000}}},

        // ---- a campaign stage's daily plays ----
        {"a stage's daily plays reset for the design's diamonds, whatever the request names", CAMPAIGN(40), POST,
         "/stage/reset_count", STAGE(1), 200, nullptr,
         R"([{"amount":30,"item_type":"hard_currency","model_object":null}])", "[]",
         {{K::Balance, "hard_currency", 10}, {K::StageAttempts, "0-0-1", 0}, {K::StageAttempts, "0-0-0", 2}}},
        {"a stage's daily plays reset on the stage the last win opened", CAMPAIGN(30), POST, "/stage/reset_count",
         STAGE(2), 200, nullptr, R"([{"amount":30,"item_type":"hard_currency","model_object":null}])", nullptr,
         {{K::Balance, "hard_currency", 0}, {K::StageAttempts, "0-0-1", 5}}},
        {"a stage's daily plays reset short of diamonds", CAMPAIGN(29), POST, "/stage/reset_count", STAGE(1), 400,
         "InvalidCurrency", nullptr, nullptr, {{K::Balance, "hard_currency", 29}, {K::StageAttempts, "0-0-1", 5}}},
        {"a stage's daily plays reset on a stage not yet open", CAMPAIGN(40), POST, "/stage/reset_count", STAGE(3), 400,
         "StageNotUnlocked", nullptr, nullptr, {{K::Balance, "hard_currency", 40}}},
        {"a stage's daily plays reset on a stage the campaign does not have",
         R"({"player":{"hard_currency":40},"campaign_progression":{"Area0":{"0":{"all_stars_complete":true}}}})", POST,
         "/stage/reset_count", STAGE(999), 400, "StageNotUnlocked", nullptr, nullptr, {{K::Balance, "hard_currency", 40}}},
        {"a stage's daily plays reset naming no stage", CAMPAIGN(40), POST, "/stage/reset_count", nullptr, 400,
         "StageNotUnlocked", nullptr, nullptr, {{K::Balance, "hard_currency", 40}, {K::StageAttempts, "0-0-1", 5}}},

        // ---- a dungeon attempt reset ----
        {"a dungeon attempt reset spends attempt tokens and gives today's dungeons their attempts again",
         DUNGEONS(12, 50, 2), POST, "/dungeon/reset_attempts", R"({"hard_currency_backup":false})", 200, nullptr,
         R"([{"amount":10,"item_type":"dungeon_attempt_tokens","model_object":null}])", "[]",
         {{K::Balance, "dungeon_attempt_tokens", 2},
          {K::Balance, "hard_currency", 50},
          {K::DungeonResets, "", 1},
          {K::DungeonAttempts, "DungeonWorld0", 3},
          {K::DungeonAttempts, "DungeonWorld1", 1}}},
        {"a dungeon attempt reset spends diamonds when asked to", DUNGEONS(12, 50, 1), POST, "/dungeon/reset_attempts",
         R"({"hard_currency_backup":true})", 200, nullptr,
         R"([{"amount":10,"item_type":"hard_currency","model_object":null}])", "[]",
         {{K::Balance, "dungeon_attempt_tokens", 12},
          {K::Balance, "hard_currency", 40},
          {K::DungeonResets, "", 0},
          {K::DungeonAttempts, "DungeonWorld0", 3}}},
        {"a dungeon attempt reset short of attempt tokens", DUNGEONS(9, 50, 2), POST, "/dungeon/reset_attempts",
         R"({"hard_currency_backup":false})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "dungeon_attempt_tokens", 9}, {K::DungeonResets, "", 2}, {K::DungeonAttempts, "DungeonWorld0", 0}}},
        {"a dungeon attempt reset with none left today", DUNGEONS(12, 50, 0), POST, "/dungeon/reset_attempts",
         R"({"hard_currency_backup":true})", 400, "NoAttemptResetsLeft", nullptr, nullptr,
         {{K::Balance, "hard_currency", 50}, {K::DungeonAttempts, "DungeonWorld0", 0}}},
        // The design gives no resets a day: a state that names none has none.
        {"a dungeon attempt reset on a state that names no resets",
         R"({"player":{"dungeon_attempt_tokens":12},"dungeon_progression":{"DungeonWorld0":{"attempts_available":0}}})",
         POST, "/dungeon/reset_attempts", R"({"hard_currency_backup":false})", 400, "NoAttemptResetsLeft", nullptr,
         nullptr, {{K::Balance, "dungeon_attempt_tokens", 12}}},

        // ---- a dungeon auto-battle ----
        {"a dungeon auto-battle farms a completed stage for a time stone a battle", DUNGEON_FARM(30, 5, false), POST,
         "/dungeon/auto_battle", FARM("DungeonWorld0", 0, 2, 4), 200, nullptr,
         R"([{"amount":2,"item_type":"time_stones","model_object":null}])", nullptr,
         {{K::Balance, "time_stones", 3},
          {K::Balance, "soft_currency", 300},
          {K::Balance, "shard_dust", 10},
          {K::Rune, "RunePrecisionCommon", 2},
          {K::DungeonAttempts, "DungeonWorld0", 3}}},
        {"a dungeon auto-battle with the infinity stone costs no time stones", DUNGEON_FARM(30, 0, true), POST,
         "/dungeon/auto_battle", FARM("DungeonWorld0", 0, 2, 4), 200, nullptr, "[]", nullptr,
         {{K::Balance, "time_stones", 0}, {K::Balance, "soft_currency", 300}, {K::Rune, "RunePrecisionCommon", 2}}},
        {"a dungeon auto-battle of a stage not yet won", DUNGEON_FARM(30, 5, false), POST, "/dungeon/auto_battle",
         FARM("DungeonWorld0", 2, 1, 4), 400, "StageNotCompleted", nullptr, nullptr, {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle of a stage the dungeon does not have", DUNGEON_FARM(30, 5, false), POST,
         "/dungeon/auto_battle", FARM("DungeonWorld9", 0, 1, 4), 400, "StageNotCompleted", nullptr, nullptr,
         {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle on another day than today", DUNGEON_FARM(30, 5, false), POST, "/dungeon/auto_battle",
         FARM("DungeonWorld0", 0, 1, 3), 400, "DungeonClosed", nullptr, nullptr, {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle of a dungeon closed today", DUNGEON_FARM(30, 5, false), POST, "/dungeon/auto_battle",
         FARM("DungeonWorld1", 0, 1, 4), 400, "DungeonClosed", nullptr, nullptr, {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle below the level that opens the dungeons", DUNGEON_FARM(11, 5, false), POST,
         "/dungeon/auto_battle", FARM("DungeonWorld0", 0, 1, 4), 400, "DungeonClosed", nullptr, nullptr,
         {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle of more battles than attempts left", DUNGEON_FARM(30, 5, false), POST,
         "/dungeon/auto_battle", FARM("DungeonWorld0", 0, 4, 4), 400, "NoAttemptsLeft", nullptr, nullptr,
         {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle of no battles", DUNGEON_FARM(30, 5, false), POST, "/dungeon/auto_battle",
         FARM("DungeonWorld0", 0, 0, 4), 400, "NoAttemptsLeft", nullptr, nullptr, {{K::Balance, "time_stones", 5}}},
        {"a dungeon auto-battle short of time stones", DUNGEON_FARM(30, 1, false), POST, "/dungeon/auto_battle",
         FARM("DungeonWorld0", 0, 2, 4), 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "time_stones", 1}, {K::Balance, "soft_currency", 0}}},

        // ---- time stones ----
        {"time stones at the design's price, whatever the request names", kStonesReady, POST, "/player/time_stones/buy",
         R"({"HC_to_spend":1,"from_ad":false})", 200, nullptr,
         R"([{"amount":50,"item_type":"hard_currency","model_object":null}])",
         R"([{"amount":10,"item_type":"time_stones","model_object":null}])",
         {{K::Balance, "hard_currency", 10}, {K::Balance, "time_stones", 13}}},
        {"time stones short of diamonds", STATE(R"({"hard_currency":49,"time_stones":3})", "", NONE, NONE), POST,
         "/player/time_stones/buy", R"({"HC_to_spend":49,"from_ad":false})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 49}, {K::Balance, "time_stones", 3}}},
        {"time stones for an ad that no server verified", kStonesReady, POST, "/player/time_stones/buy",
         R"({"HC_to_spend":0,"from_ad":true})", 400, "AdUnverified", nullptr, nullptr,
         {{K::Balance, "hard_currency", 60}, {K::Balance, "time_stones", 3}}},

        // ---- reports ----
        {"a tutorial's start is acknowledged", kStonesReady, POST, "/tutorials/start", R"({"tutorial_id":"T1"})", 200,
         nullptr, nullptr, nullptr, {{K::Balance, "hard_currency", 60}}},
        {"an upgrade's analytics are acknowledged", kStonesReady, POST, "/analytics/upgrade_action", R"({})", 200,
         nullptr, nullptr, nullptr, {{K::Balance, "time_stones", 3}}},

        // ---- the battle pass ----
        // The built-in track: tier 0 gives 250 gold free and 23 diamonds premium, tier 1 500
        // gold free; a skip up to tier 1 or 2 costs 20 diamonds.
        {"a reached free reward is claimed", PASS(false, 1, "[0,1]", "[0,1]", 30), POST, "/seasonal_rewards/claim",
         R"({"tier":0,"is_free_reward":true})", 200, nullptr, "[]",
         R"([{"amount":250,"item_type":"soft_currency","model_object":null}])",
         {{K::Balance, "soft_currency", 250}, {K::PassUnclaimed, "free:0", 0}, {K::PassUnclaimed, "free:1", 1},
          {K::PassUnclaimed, "premium:0", 1}}},
        {"a free reward already claimed", PASS(false, 1, "[1]", "[0,1]", 30), POST, "/seasonal_rewards/claim",
         R"({"tier":0,"is_free_reward":true})", 400, "SeasonalRewardAlreadyClaimed", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}, {K::PassUnclaimed, "free:1", 1}}},
        {"a tier not reached yet", PASS(false, 1, "[0,1]", "[0,1]", 30), POST, "/seasonal_rewards/claim",
         R"({"tier":2,"is_free_reward":true})", 400, "SeasonalRewardsNotComplete", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}}},
        {"a premium reward without the pass", PASS(false, 1, "[0,1]", "[0,1]", 30), POST, "/seasonal_rewards/claim",
         R"({"tier":0,"is_free_reward":false})", 400, "SeasonalRewardsBattlePassRequired", nullptr, nullptr,
         {{K::Balance, "hard_currency", 30}, {K::PassUnclaimed, "premium:0", 1}}},
        {"a premium reward with the pass", PASS(true, 0, "[0]", "[0]", 30), POST, "/seasonal_rewards/claim",
         R"({"tier":0,"is_free_reward":false})", 200, nullptr, "[]",
         R"([{"amount":23,"item_type":"hard_currency","model_object":null}])",
         {{K::Balance, "hard_currency", 53}, {K::PassUnclaimed, "premium:0", 0}, {K::PassUnclaimed, "free:0", 1}}},
        {"a claim of a tier the track does not have", PASS(false, 1, "[0,1]", "[0,1]", 30), POST,
         "/seasonal_rewards/claim", R"({"tier":99,"is_free_reward":true})", 400, "SeasonalRewardsWrongTier", nullptr,
         nullptr, {{K::Balance, "soft_currency", 0}}},
        {"a claim that names no tier", PASS(false, 1, "[0,1]", "[0,1]", 30), POST, "/seasonal_rewards/claim",
         R"({"is_free_reward":true})", 400, "InvalidRequest", nullptr, nullptr, {{K::Balance, "soft_currency", 0}}},
        {"a skip at the next tier's price", PASS(false, 0, "[0]", "[0]", 30), POST, "/seasonal_rewards/skip",
         R"({"tier":0})", 200, nullptr, R"([{"amount":20,"item_type":"hard_currency","model_object":null}])", "[]",
         {{K::Balance, "hard_currency", 10}, {K::PassTier, "", 1}, {K::PassUnclaimed, "free:1", 1},
          {K::PassUnclaimed, "free:0", 1}}},
        {"a skip of a tier already left", PASS(false, 1, "[0,1]", "[0,1]", 30), POST, "/seasonal_rewards/skip",
         R"({"tier":0})", 400, "SeasonalRewardsWrongTier", nullptr, nullptr,
         {{K::Balance, "hard_currency", 30}, {K::PassTier, "", 1}}},
        {"a skip short of diamonds", PASS(false, 1, "[0,1]", "[0,1]", 19), POST, "/seasonal_rewards/skip",
         R"({"tier":1})", 400, "InvalidCurrency", nullptr, nullptr, {{K::Balance, "hard_currency", 19}, {K::PassTier, "", 1}}},
        {"a skip past the final tier", PASS(false, 29, "[]", "[]", 30), POST, "/seasonal_rewards/skip", R"({"tier":29})",
         400, "SeasonalRewardsWrongTier", nullptr, nullptr, {{K::Balance, "hard_currency", 30}, {K::PassTier, "", 29}}},
        {"a claim of all the reached free rewards", PASS(false, 1, "[0,1]", "[0,1]", 30), POST,
         "/seasonal_rewards/claim_all", nullptr, 200, nullptr, "[]",
         R"([{"amount":250,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":500,"item_type":"soft_currency","model_object":null}])",
         {{K::Balance, "soft_currency", 750}, {K::PassUnclaimed, "free:1", 0}, {K::PassUnclaimed, "premium:1", 1}}},
        {"a claim of all with the pass takes the premium rewards too", PASS(true, 0, "[0]", "[0]", 30), POST,
         "/seasonal_rewards/claim_all", nullptr, 200, nullptr, "[]",
         R"([{"amount":250,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":23,"item_type":"hard_currency","model_object":null}])",
         {{K::Balance, "soft_currency", 250}, {K::Balance, "hard_currency", 53}, {K::PassUnclaimed, "premium:0", 0}}},
        {"a claim of all with nothing left", PASS(false, 1, "[]", "[0,1]", 30), POST, "/seasonal_rewards/claim_all",
         nullptr, 400, "NoSeasonalRewardToClaim", nullptr, nullptr, {{K::Balance, "soft_currency", 0}}},
        {"the ladder's status", PASS(false, 1, "[1]", "[0,1]", 30), HttpVerb::GET, "/seasonal_rewards", nullptr, 200,
         nullptr, "[]", "[]", {{K::PassTier, "", 1}, {K::PassUnclaimed, "free:1", 1}}},

        // ---- the inbox ----
        {"the inbox lists no announcement that the player has not got", kStonesReady, POST, "/inbox", nullptr, 200,
         nullptr, nullptr, nullptr, {{K::Balance, "hard_currency", 60}}},
        {"a collection names a message that is not there", kStonesReady, POST, "/inbox/collect",
         R"({"message_id":"900_Welcome"})", 400, "INBOX_MESSAGE_NOT_FOUND", nullptr, nullptr,
         {{K::Balance, "hard_currency", 60}}},

        // ---- a campaign auto-battle ----
        {"a campaign auto-battle farms a mastered stage for its energy and a time stone a battle, levelling up",
         AUTO_STATE(1, 30, 10, false, 3), POST, "/stage/auto_battle", AUTO(0, 0, 10), 200, nullptr,
         R"([{"amount":20,"item_type":"energy","model_object":null},)"
         R"({"amount":10,"item_type":"time_stones","model_object":null}])",
         nullptr,
         {{K::Balance, "time_stones", 0}, {K::Player, "level", 2}, {K::Player, "experience", 15}}},
        {"a campaign auto-battle with the infinity stone costs no time stones", AUTO_STATE(5, 30, 0, true, 3), POST,
         "/stage/auto_battle", AUTO(0, 0, 2), 200, nullptr,
         R"([{"amount":4,"item_type":"energy","model_object":null}])", nullptr,
         {{K::Balance, "time_stones", 0}, {K::Balance, "soft_currency", 40}, {K::Player, "energy", 26},
          {K::Player, "experience", 8}}},
        {"a heroic auto-battle grants its medals and the shards of a hero not owned", AUTO_STATE(5, 30, 5, false, 3),
         POST, "/stage/auto_battle", AUTO(1, 5, 2), 200, nullptr,
         R"([{"amount":16,"item_type":"energy","model_object":null},)"
         R"({"amount":2,"item_type":"time_stones","model_object":null}])",
         nullptr, {{K::UnownedShards, "Hero12", 2}, {K::Player, "energy", 14}, {K::Balance, "time_stones", 3}}},
        {"a campaign auto-battle of a stage without full stars", AUTO_STATE(5, 30, 5, false, 2), POST,
         "/stage/auto_battle", AUTO(0, 0, 1), 400, "StageNotMastered", nullptr, nullptr,
         {{K::Player, "energy", 30}, {K::Balance, "time_stones", 5}}},
        {"a campaign auto-battle of a stage not won", AUTO_STATE(5, 30, 5, false, 3), POST, "/stage/auto_battle",
         AUTO(0, 1, 1), 400, "StageNotMastered", nullptr, nullptr, {{K::Player, "energy", 30}}},
        {"a campaign auto-battle of more battles than the panel offers", AUTO_STATE(5, 30, 20, false, 3), POST,
         "/stage/auto_battle", AUTO(0, 0, 11), 400, "InvalidBattleCount", nullptr, nullptr,
         {{K::Balance, "time_stones", 20}}},
        {"a campaign auto-battle of no battles", AUTO_STATE(5, 30, 5, false, 3), POST, "/stage/auto_battle",
         AUTO(0, 0, 0), 400, "InvalidBattleCount", nullptr, nullptr, {{K::Player, "energy", 30}}},
        {"a campaign auto-battle short of energy", AUTO_STATE(5, 3, 5, false, 3), POST, "/stage/auto_battle",
         AUTO(0, 0, 2), 400, "NotEnoughEnergy", nullptr, nullptr,
         {{K::Player, "energy", 3}, {K::Balance, "time_stones", 5}}},
        {"a campaign auto-battle short of time stones", AUTO_STATE(5, 30, 1, false, 3), POST, "/stage/auto_battle",
         AUTO(0, 0, 2), 400, "NotEnoughTimeStones", nullptr, nullptr,
         {{K::Player, "energy", 30}, {K::Balance, "time_stones", 1}}},
        {"a heroic auto-battle past the stage's plays of the day", AUTO_STATE(5, 30, 5, false, 3), POST,
         "/stage/auto_battle", AUTO(1, 0, 2), 400, "StageDailyCapReached", nullptr, nullptr,
         {{K::Player, "energy", 30}, {K::StageAttempts, "0-1-0", 4}}},
        {"a campaign auto-battle of a stage the campaign does not have", AUTO_STATE(5, 30, 5, false, 3), POST,
         "/stage/auto_battle", AUTO(0, 99, 1), 400, "StageNotFound", nullptr, nullptr, {{K::Player, "energy", 30}}},

        // ---- the daily login calendar ----
        {"a login claim in a new month gives the calendar's first entry", CALENDAR(3), POST, "/login_calendar/collect",
         nullptr, 200, nullptr, "[]", R"([{"amount":500,"item_type":"soft_currency","model_object":null}])",
         {{K::Balance, "soft_currency", 500}}},
        {"a login claim below the calendar's level", CALENDAR(2), POST, "/login_calendar/collect", nullptr, 400,
         "LoginCalendarLocked", nullptr, nullptr, {{K::Balance, "soft_currency", 0}}},

        // ---- an event's energy ----
        {"event energy for the pool's diamonds, a first purchase today", EVENT_ENERGY(60), POST,
         "/player/event_energy/buy", BUY_ENERGY("legendary_archmage_trials", false), 200, nullptr,
         R"([{"amount":50,"item_type":"hard_currency","model_object":null}])",
         R"([{"amount":10,"item_type":"legendary_hero_event_energy","model_object":null}])",
         {{K::Balance, "hard_currency", 10}, {K::Player, "legendary_hero_event_energy", 10}}},
        {"event energy short of diamonds", EVENT_ENERGY(49), POST, "/player/event_energy/buy",
         BUY_ENERGY("legendary_archmage_trials", false), 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 49}, {K::Player, "legendary_hero_event_energy", 0}}},
        {"event energy of an event that does not run", EVENT_ENERGY(60), POST, "/player/event_energy/buy",
         BUY_ENERGY("no_such_event", false), 400, "EventNotRunning", nullptr, nullptr, {{K::Balance, "hard_currency", 60}}},
        // ---- an event stage's auto-battle ----
        {"an event auto-battle pays energy and time stones and gives the limited reward up to its maximum",
         EVENT_STATE(20, 5, 3), POST, "/generalized_event/auto_battle", EVENT_AUTO(0, "Area00Stage03", 2), 200, nullptr,
         R"([{"amount":6,"item_type":"legendary_hero_event_energy","model_object":null},)"
         R"({"amount":2,"item_type":"time_stones","model_object":null}])",
         nullptr,
         {{K::Player, "legendary_hero_event_energy", 14},
          {K::Balance, "time_stones", 3},
          {K::Balance, "soft_currency", 140},
          {K::UnownedShards, "Hero15", 2},
          {K::EventLimited, "legendary_archmage_trials/0/0", 8}}},
        {"an event auto-battle of a stage without full stars", EVENT_STATE(20, 5, 2), POST,
         "/generalized_event/auto_battle", EVENT_AUTO(0, "Area00Stage03", 1), 400, "StageNotMastered", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 20}, {K::EventLimited, "legendary_archmage_trials/0/0", 6}}},
        {"an event auto-battle of a bonus stage", EVENT_STATE(20, 5, 3), POST, "/generalized_event/auto_battle",
         EVENT_AUTO(2, "Area00Stage06", 1), 400, "StageNotMastered", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 20}}},
        {"an event auto-battle of more battles than the panel offers", EVENT_STATE(20, 5, 3), POST,
         "/generalized_event/auto_battle", EVENT_AUTO(0, "Area00Stage03", 4), 400, "InvalidBattleCount", nullptr,
         nullptr, {{K::Balance, "time_stones", 5}}},
        {"an event auto-battle short of energy", EVENT_STATE(5, 5, 3), POST, "/generalized_event/auto_battle",
         EVENT_AUTO(0, "Area00Stage03", 2), 400, "NotEnoughEnergy", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 5}}},
        {"an event auto-battle naming another stage's id", EVENT_STATE(20, 5, 3), POST, "/generalized_event/auto_battle",
         EVENT_AUTO(0, "Area04Stage09", 1), 400, "StageNotFound", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 20}}},

        // ---- an event stage's start and report ----
        {"an event start takes the stage's energy, which its report then owes no more", EVENT_STATE(20, 5, 3), POST,
         "/generalized_event/stage/start", EVENT_STAGE(0, "Area00Stage03", ""), 200, nullptr,
         R"([{"amount":3,"item_type":"legendary_hero_event_energy","model_object":null}])", "[]",
         {{K::Player, "legendary_hero_event_energy", 17}}},
        {"an event start short of energy", EVENT_STATE(2, 5, 3), POST, "/generalized_event/stage/start",
         EVENT_STAGE(0, "Area00Stage03", ""), 400, "NotEnoughEnergy", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 2}}},
        {"an event start of a stage not open", EVENT_STATE(20, 5, 3), POST, "/generalized_event/stage/start",
         EVENT_STAGE(4, "Area00Stage08", ""), 400, "StageNotAvailable", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 20}}},
        // Stage 3 is open, the bonus stage 2 before it won; stage 4 is not.
        {"an event report of a first win gives the first clear and the limited reward and pays the energy",
         EVENT_STATE(20, 5, 3), POST, "/generalized_event/stage/complete", EVENT_STAGE(3, "Area00Stage07", "Pass"), 200,
         nullptr, R"([{"amount":3,"item_type":"legendary_hero_event_energy","model_object":null}])", nullptr,
         {{K::Player, "legendary_hero_event_energy", 17}, {K::EventLimited, "legendary_archmage_trials/0/3", 2}}},
        {"an event report of a lost battle pays the energy and gives nothing", EVENT_STATE(20, 5, 3), POST,
         "/generalized_event/stage/complete", EVENT_STAGE(0, "Area00Stage03", "Fail"), 200, nullptr,
         R"([{"amount":3,"item_type":"legendary_hero_event_energy","model_object":null}])", "[]",
         {{K::Player, "legendary_hero_event_energy", 17}, {K::EventLimited, "legendary_archmage_trials/0/0", 6}}},
        {"an event report of a stage not open", EVENT_STATE(20, 5, 3), POST, "/generalized_event/stage/complete",
         EVENT_STAGE(4, "Area00Stage08", "Pass"), 400, "StageNotAvailable", nullptr, nullptr,
         {{K::Player, "legendary_hero_event_energy", 20}}},

        {"event energy for an ad that no server verified", EVENT_ENERGY(60), POST, "/player/event_energy/buy",
         BUY_ENERGY("legendary_archmage_trials", true), 400, "AdUnverified", nullptr, nullptr,
         {{K::Balance, "hard_currency", 60}}},

        // ---- the store ----
        // The listing's chests and bundles of the design's document, bought on a ledger with a
        // seed of its own, so every host draws the same.
        {"a chest at the design's price, whatever the request names", STORE(R"({"hard_currency":100})", ""), POST,
         "/store/buy/chest_product", R"({"product_id":"WoodChest","cost":1})", 200, nullptr,
         R"([{"amount":60,"item_type":"hard_currency","model_object":null}])", nullptr,
         {{K::Balance, "hard_currency", 40}, {K::ChestOpenings, "", 1}}},
        {"a bulk of chests at the bulk price", STORE(R"({"hard_currency":600})", ""), POST, "/store/buy/chest_product",
         R"({"product_id":"WoodChest","bulk_purchase":true})", 200, nullptr,
         R"([{"amount":540,"item_type":"hard_currency","model_object":null}])", nullptr,
         {{K::Balance, "hard_currency", 60}, {K::ChestOpenings, "", 10}}},
        {"a chest short of diamonds", STORE(R"({"hard_currency":59})", ""), POST, "/store/buy/chest_product",
         R"({"product_id":"WoodChest"})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 59}, {K::ChestOpenings, "", 0}}},
        {"a chest for keys it is not sold for", STORE(R"({"hard_currency":100})", ""), POST, "/store/buy/chest_product",
         R"({"product_id":"WoodChest","use_chest_keys":true})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 100}, {K::ChestOpenings, "", 0}}},
        {"a chest the listing does not hold", STORE(R"({"hard_currency":1000})", ""), POST, "/store/buy/chest_product",
         R"({"product_id":"GoldPouch"})", 400, "StoreProductNotAvailable", nullptr, nullptr,
         {{K::Balance, "hard_currency", 1000}}},
        {"the free chest once its time has come", STORE(R"({"hard_currency":0})", ""), POST,
         "/store/buy/free_chest_product", R"({"product_id":"FreeChest"})", 200, nullptr, "[]", nullptr,
         {{K::ChestOpenings, "", 1}, {K::FreeChestWaits, "", 1}}},
        {"the free chest before its time", STORE(R"({"hard_currency":0})", R"("next_free_chest":"Fri, 01-Jan-2100 00:00:00 GMT",)"),
         POST, "/store/buy/free_chest_product", R"({"product_id":"FreeChest"})", 400, "StoreProductNotAvailable", nullptr,
         nullptr, {{K::ChestOpenings, "", 0}}},
        {"the free chest bought as a chest", STORE(R"({"hard_currency":100})", ""), POST, "/store/buy/chest_product",
         R"({"product_id":"FreeChest"})", 400, "StoreProductNotAvailable", nullptr, nullptr, {{K::ChestOpenings, "", 0}}},
        {"an ad chest that no server verified", STORE(R"({"hard_currency":0})", ""), POST,
         "/store/buy/ad_chest_product", R"({"product_id":"FreeChest"})", 400, "AdUnverified", nullptr, nullptr,
         {{K::ChestOpenings, "", 0}}},
        {"gold for diamonds at the design's price", STORE(R"({"hard_currency":25,"soft_currency":0})", ""), POST,
         "/store/buy/hc_product", R"({"product_id":"GoldPouch"})", 200, nullptr,
         R"([{"amount":20,"item_type":"hard_currency","model_object":null}])", nullptr,
         {{K::Balance, "hard_currency", 5}, {K::Balance, "soft_currency", 1000}}},
        {"gold for diamonds short of diamonds", STORE(R"({"hard_currency":19,"soft_currency":0})", ""), POST,
         "/store/buy/hc_product", R"({"product_id":"GoldPouch"})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 19}, {K::Balance, "soft_currency", 0}}},
        {"gold for time stones", STORE(R"({"time_stones":7,"soft_currency":0})", ""), POST,
         "/store/buy/time_stone_product", R"({"product_id":"TimeStoneTradeSmall"})", 200, nullptr,
         R"([{"amount":5,"item_type":"time_stones","model_object":null}])", nullptr,
         {{K::Balance, "time_stones", 2}, {K::Balance, "soft_currency", 600}}},
        {"gold for time stones short of time stones", STORE(R"({"time_stones":4,"soft_currency":0})", ""), POST,
         "/store/buy/time_stone_product", R"({"product_id":"TimeStoneTradeSmall"})", 400, "InvalidCurrency", nullptr,
         nullptr, {{K::Balance, "time_stones", 4}}},
        {"a real-money pack is not sold for the game's currencies", STORE(R"({"hard_currency":1000})", ""), POST,
         "/store/buy/hc_product", R"({"product_id":"DiamondPackSmall"})", 400, "StoreProductNotAvailable", nullptr,
         nullptr, {{K::Balance, "hard_currency", 1000}}},
        {"an energy boost for an energy token", STORE(R"({"energy_tokens":2,"hard_currency":0})", ""), POST,
         "/player/energy/buy", R"({"hard_currency_backup":false,"from_ad":false})", 200, nullptr,
         R"([{"amount":1,"item_type":"energy_tokens","model_object":null}])", nullptr,
         {{K::Balance, "energy_tokens", 1}}},
        {"an energy boost without an energy token", STORE(R"({"energy_tokens":0,"hard_currency":0})", ""), POST,
         "/player/energy/buy", R"({"hard_currency_backup":false,"from_ad":false})", 400, "InvalidCurrency", nullptr,
         nullptr, {{K::Balance, "energy_tokens", 0}}},
        {"an energy boost for an ad that no server verified", STORE(R"({"energy_tokens":2})", ""), POST,
         "/player/energy/buy", R"({"from_ad":true})", 400, "AdUnverified", nullptr, nullptr,
         {{K::Balance, "energy_tokens", 2}}},
        {"a bundle for diamonds, counted in the ledger", STORE(R"({"hard_currency":150,"soft_currency":0})", ""), POST,
         "/store/buy/sequential_bundle_product", R"({"product_id":"RuneStarterBundle"})", 200, nullptr,
         R"([{"amount":120,"item_type":"hard_currency","model_object":null}])", nullptr,
         {{K::Balance, "hard_currency", 30},
          {K::Balance, "soft_currency", 2000},
          {K::Rune, "RuneVitalityRare", 1},
          {K::BundlePurchases, "RuneStarterBundle", 1}}},
        {"a bundle bought up to its limit", STORE(R"({"hard_currency":150})", R"("bundle_purchases":{"RuneStarterBundle":1},)"),
         POST, "/store/buy/sequential_bundle_product", R"({"product_id":"RuneStarterBundle"})", 400,
         "StoreProductNotAvailable", nullptr, nullptr,
         {{K::Balance, "hard_currency", 150}, {K::BundlePurchases, "RuneStarterBundle", 1}}},
        // The tier's shards are of a hero the player does not own yet: they wait for the hero.
        {"a hero's first tier for diamonds", STORE(R"({"hard_currency":60,"soft_currency":0})", ""), POST,
         "/store/buy/sequential_bundle_product", R"({"product_id":"HeroTiersHero03"})", 200, nullptr,
         R"([{"amount":60,"item_type":"hard_currency","model_object":null}])", nullptr,
         {{K::Balance, "hard_currency", 0}, {K::Balance, "soft_currency", 500}, {K::BundlePurchases, "HeroTiersHero03", 1}}},
        {"a hero's next tier at its own price", STORE(R"({"hard_currency":119})", R"("bundle_purchases":{"HeroTiersHero03":1},)"),
         POST, "/store/buy/sequential_bundle_product", R"({"product_id":"HeroTiersHero03"})", 400, "InvalidCurrency",
         nullptr, nullptr, {{K::Balance, "hard_currency", 119}, {K::BundlePurchases, "HeroTiersHero03", 1}}},
        {"a milestone bundle before its level", STORE(R"({"hard_currency":500,"level":9})", ""), POST,
         "/store/buy/sequential_bundle_product", R"({"product_id":"LevelTenBundle"})", 400, "StoreProductNotAvailable",
         nullptr, nullptr, {{K::Balance, "hard_currency", 500}}},
        {"a free bundle that the listing does not hold", STORE(R"({"hard_currency":0})", ""), POST,
         "/store/buy/free_rotating_bundle_product", R"({"product_id":"PotionSatchelBundle"})", 400,
         "StoreProductNotAvailable", nullptr, nullptr, {{K::BundlePurchases, "PotionSatchelBundle", 0}}},
        {"the listing announces a milestone reached, once", STORE(R"({"level":10})", ""), HttpVerb::GET, "/store",
         nullptr, 200, nullptr, nullptr, nullptr, {{K::MilestonesAnnounced, "", 1}}},
        {"the listing announces no milestone before its level", STORE(R"({"level":9})", ""), HttpVerb::GET, "/store",
         nullptr, 200, nullptr, nullptr, nullptr, {{K::MilestonesAnnounced, "", 0}}},
        {"the deals are listed", STORE(R"({"level":9})", ""), HttpVerb::GET, "/daily_deal", nullptr, 200, nullptr,
         nullptr, nullptr, {{K::DealsSold, "", 0}, {K::DealRefreshes, "", 0}}},
        {"a deal the listing does not hold", STORE(R"({"soft_currency":5000})", ""), POST, "/daily_deals/buy",
         R"({"product_id":"DailyDealSoftCurrency-none","daily_deal_section":"DailyDealSoftCurrency"})", 400,
         "StoreProductNotAvailable", nullptr, nullptr, {{K::Balance, "soft_currency", 5000}, {K::DealsSold, "", 0}}},
        {"a deal of a section that sells none", STORE(R"({"soft_currency":5000})", ""), POST, "/daily_deals/buy",
         R"({"product_id":"WoodChest","daily_deal_section":"Chests"})", 400, "StoreProductNotAvailable", nullptr, nullptr,
         {{K::Balance, "soft_currency", 5000}}},
        {"the deals refreshed at the sum of their sections' prices", STORE(R"({"hard_currency":100})", ""), POST,
         "/daily_deals/refresh", R"({"daily_deal_sections":["DailyDealSoftCurrency","DailyDealHardCurrency","DailyDealSoftCurrency"]})",
         200, nullptr, R"([{"amount":60,"item_type":"hard_currency","model_object":null}])", "[]",
         {{K::Balance, "hard_currency", 40}, {K::DealRefreshes, "", 1}}},
        {"the deals refreshed short of diamonds", STORE(R"({"hard_currency":19})", ""), POST, "/daily_deals/refresh",
         R"({"daily_deal_sections":["DailyDealSoftCurrency"]})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 19}, {K::DealRefreshes, "", 0}}},
        {"the deals of a section that has none refreshed", STORE(R"({"hard_currency":100})", ""), POST,
         "/daily_deals/refresh", R"({"daily_deal_sections":["Chests"]})", 400, "InvalidDailyDealSection", nullptr,
         nullptr, {{K::Balance, "hard_currency", 100}}},

        // ---- a played campaign battle ----
        {"a campaign battle's start charges the stage's energy", BATTLE_STATE(10, 0, "", 0), POST, "/stage/start",
         BATTLE_START(0, 0, OURS), 200, nullptr, ENERGY_2, "[]", {{K::Player, "energy", 8}}},
        {"a campaign battle's start of a stage not unlocked", BATTLE_STATE(10, 0, "", 0), POST, "/stage/start",
         BATTLE_START(0, 1, OURS), 400, "StageNotUnlocked", nullptr, nullptr, {{K::Player, "energy", 10}}},
        {"a campaign battle's start short of energy", BATTLE_STATE(1, 0, "", 0), POST, "/stage/start",
         BATTLE_START(0, 0, OURS), 400, "NotEnoughEnergy", nullptr, nullptr, {{K::Player, "energy", 1}}},
        {"a campaign battle's start with a hero the player does not own", BATTLE_STATE(10, 0, "", 0), POST,
         "/stage/start", BATTLE_START(0, 0, R"("uuid-nobody")"), 400, "HeroNotOwned", nullptr, nullptr,
         {{K::Player, "energy", 10}}},
        {"a campaign battle's start with no team", BATTLE_STATE(10, 0, "", 0), POST, "/stage/start",
         BATTLE_START(0, 0, ""), 400, "InvalidTeam", nullptr, nullptr, {{K::Player, "energy", 10}}},
        {"a heroic battle's start past the stage's plays of the day", BATTLE_STATE(20, 0, "", 5), POST,
         "/stage/start", BATTLE_START(1, 0, OURS), 400, "StageDailyCapReached", nullptr, nullptr,
         {{K::Player, "energy", 20}, {K::StageAttempts, "0-1-0", 5}}},
        {"a campaign battle's start of a stage the campaign does not have", BATTLE_STATE(10, 0, "", 0), POST,
         "/stage/start", BATTLE_START(0, 99, OURS), 400, "StageNotFound", nullptr, nullptr,
         {{K::Player, "energy", 10}}},
        {"a first win grants the stage's rewards and its first-win rewards", BATTLE_STATE(10, 0, "", 0), POST,
         "/stage/complete", BATTLE_END(0, "Pass", 3, "{}"), 200, nullptr, ENERGY_2, FIRST_WIN_0,
         {{K::Balance, "soft_currency", 140}, {K::Player, "experience", 16}, {K::Player, "level", 1},
          {K::Player, "energy", 8}, {K::DayCount, "CompleteStage", 0}}},
        {"a first win whose xp reaches the next level", BATTLE_STATE(10, 10, "", 0), POST, "/stage/complete",
         BATTLE_END(0, "Pass", 3, "{}"), 200, nullptr, ENERGY_2, FIRST_WIN_0,
         {{K::Player, "level", 2}, {K::Player, "experience", 1}}},
        {"a replayed win grants the stage's rewards alone", BATTLE_STATE(10, 0, R"({"stars":2})", 0), POST,
         "/stage/complete", BATTLE_END(0, "Pass", 3, R"({"soft_currency":20})"), 200, nullptr, ENERGY_2, FARM_0,
         {{K::Balance, "soft_currency", 20}, {K::Player, "experience", 4}, {K::Player, "energy", 8}}},
        {"a lost battle keeps the drops it reports", BATTLE_STATE(10, 0, R"({"stars":2})", 0), POST,
         "/stage/complete", BATTLE_END(0, "Fail", 0, R"({"soft_currency":10})"), 200, nullptr, ENERGY_2,
         R"([{"amount":10,"item_type":"soft_currency","model_object":null}])",
         {{K::Balance, "soft_currency", 10}, {K::Player, "experience", 0}, {K::Player, "energy", 8}}},
        {"a lost battle reporting more drops than the stage gives", BATTLE_STATE(10, 0, R"({"stars":2})", 0), POST,
         "/stage/complete", BATTLE_END(0, "Fail", 0, R"({"soft_currency":5000,"player_experience":50})"), 200,
         nullptr, ENERGY_2,
         R"([{"amount":16,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":3,"item_type":"player_experience","model_object":null}])",
         {{K::Balance, "soft_currency", 16}, {K::Player, "experience", 3}}},
        {"a campaign battle's end of a stage not unlocked", BATTLE_STATE(10, 0, "", 0), POST, "/stage/complete",
         BATTLE_END(1, "Pass", 3, "{}"), 400, "StageNotUnlocked", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}, {K::Player, "energy", 10}}},
        {"a campaign battle's end with no result", BATTLE_STATE(10, 0, "", 0), POST, "/stage/complete",
         BATTLE_END(0, "Won", 3, "{}"), 400, "InvalidResult", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}, {K::Player, "energy", 10}}},

        // ---- the gauntlet ----
        // A run of the first tier with its first stage won: the second stage, the gold merchant
        // (its second potion taken) and the vault open, the merchant reshuffled twice.
#define GAUNTLET_RUN(tier, gold, diamonds)                                                                          \
    "{\"player\":{\"soft_currency\":" #gold ",\"hard_currency\":" #diamonds "},"                                   \
    "\"gauntlet\":{\"tier\":" #tier ",\"tier_progress\":0,\"start_time\":\"2027-01-01T00:00:00.000Z\","           \
    "\"nodes\":[{\"id\":\"stage_1\",\"data\":{\"stage\":\"Area00Stage03\",\"stage_effect\":\"None\"}},"          \
    "{\"id\":\"stage_2\",\"data\":{\"stage\":\"Area00Stage06\",\"stage_effect\":\"FloorIsLava\"}},"              \
    "{\"id\":\"merchant_gold_1\",\"data\":{\"ad_reshuffles\":0,\"slots\":[{\"locked\":false,"                  \
    "\"item\":\"PotionOfStrength\"},{\"locked\":true,\"item\":\"PotionOfToughness\"}]}},"                       \
    "{\"id\":\"vault_1\",\"data\":{\"ad_reshuffles\":0,\"slots\":[{\"locked\":false,\"reward\":"               \
    "{\"item_type\":\"soft_currency\",\"amount\":800,\"id\":\"\"}},{\"locked\":false,\"reward\":"               \
    "{\"item_type\":\"soft_currency\",\"amount\":1200,\"id\":\"\"}},{\"locked\":false,\"reward\":"              \
    "{\"item_type\":\"hard_currency\",\"amount\":25,\"id\":\"\"}}]}}],"                                         \
    "\"completed_nodes\":[\"stage_1\"],\"stage_params\":{},\"tavern_heroes\":[],\"stamina\":{},"                 \
    "\"merchant_perks\":[]},\"gauntlet_reshuffles\":{\"merchant_gold_1\":2}}"
#define NODE(id) "{\"id\":\"" id "\"}"
        {"a gauntlet start on a run of the first tier without its boss won", GAUNTLET_RUN(0, 0, 0), POST,
         "/gauntlet/start", nullptr, 200, nullptr, nullptr, nullptr,
         {{K::GauntletUnlocked, "stage_1", 1}, {K::GauntletUnlocked, "stage_2", 0},
          {K::GauntletCompleted, "stage_1", 0}, {K::GauntletReshuffles, "merchant_gold_1", 0}}},
        {"a gauntlet start after a run of a tier the documents lack", GAUNTLET_RUN(99, 0, 0), POST, "/gauntlet/start",
         nullptr, 400, "NoGauntletTier", nullptr, nullptr, {{K::GauntletCompleted, "stage_1", 1}}},

        {"a gauntlet stage won", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/stage/complete",
         R"({"id":"stage_2","result":"Pass","metrics":{"shot_count":3,"total_hero_skills_used_count":0}})", 200,
         nullptr, "[]",
         R"([{"amount":210,"item_type":"soft_currency","model_object":null},{"amount":3,"item_type":"gauntlet_tokens","model_object":null}])",
         {{K::GauntletCompleted, "stage_2", 1}, {K::GauntletUnlocked, "stage_3", 1},
          {K::GauntletUnlocked, "tavern_1", 1}, {K::Balance, "soft_currency", 210}}},
        {"a gauntlet stage lost", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/stage/complete",
         R"({"id":"stage_2","result":"Fail","metrics":{"shot_count":3,"total_hero_skills_used_count":0}})", 200,
         nullptr, nullptr, nullptr, {{K::GauntletCompleted, "stage_2", 0}, {K::GauntletUnlocked, "stage_3", 0}}},
        {"a gauntlet stage already won", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/stage/complete",
         R"({"id":"stage_1","result":"Pass"})", 400, "NodeNotUnlocked", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}}},
        {"a gauntlet stage not yet open", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/stage/complete",
         R"({"id":"stage_3","result":"Pass"})", 400, "NodeNotUnlocked", nullptr, nullptr,
         {{K::GauntletCompleted, "stage_3", 0}}},
        {"a gauntlet report of a merchant", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/stage/complete",
         R"({"id":"merchant_gold_1","result":"Pass"})", 400, "NodeNotUnlocked", nullptr, nullptr, {}},

        {"a gauntlet merchant opened", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/merchant/opened",
         NODE("merchant_gold_1"), 200, nullptr, nullptr, nullptr, {}},
        {"a gauntlet node opened before it is unlocked", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/tavern/opened",
         NODE("tavern_1"), 400, "NodeNotUnlocked", nullptr, nullptr, {}},

        {"a gauntlet potion bought at the tier's price, whatever the request names", GAUNTLET_RUN(0, 400, 0), POST,
         "/gauntlet/merchant/selection", R"({"id":"merchant_gold_1","slot":0,"HC_to_spend":50})", 200, nullptr,
         R"([{"amount":300,"item_type":"soft_currency","model_object":null}])", "[]",
         {{K::Balance, "soft_currency", 100}, {K::GauntletSlotLocked, "merchant_gold_1/0", 1},
          {K::GauntletUnlocked, "stage_3", 1}}},
        {"a gauntlet potion one gold short", GAUNTLET_RUN(0, 299, 50), POST, "/gauntlet/merchant/selection",
         R"({"id":"merchant_gold_1","slot":0,"HC_to_spend":50})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "soft_currency", 299}, {K::GauntletSlotLocked, "merchant_gold_1/0", 0}}},
        {"a gauntlet potion already taken", GAUNTLET_RUN(0, 400, 0), POST, "/gauntlet/merchant/selection",
         R"({"id":"merchant_gold_1","slot":1})", 400, "SlotNotAvailable", nullptr, nullptr,
         {{K::Balance, "soft_currency", 400}}},
        {"a gauntlet slot the node does not have", GAUNTLET_RUN(0, 400, 0), POST, "/gauntlet/merchant/selection",
         R"({"id":"merchant_gold_1","slot":5})", 400, "SlotNotAvailable", nullptr, nullptr, {}},
        {"a gauntlet selection of a stage", GAUNTLET_RUN(0, 400, 0), POST, "/gauntlet/merchant/selection",
         R"({"id":"stage_2","slot":0})", 400, "NodeNotUnlocked", nullptr, nullptr, {}},
        {"a gauntlet vault's diamond coffer", GAUNTLET_RUN(0, 0, 30), POST, "/gauntlet/vault/selection",
         R"({"id":"vault_1","slot":2})", 200, nullptr,
         R"([{"amount":20,"item_type":"hard_currency","model_object":null}])",
         R"([{"amount":25,"item_type":"hard_currency","model_object":null}])",
         {{K::Balance, "hard_currency", 35}, {K::GauntletSlotLocked, "vault_1/2", 1}}},
        {"a gauntlet vault's free coffer", GAUNTLET_RUN(0, 0, 0), POST, "/gauntlet/vault/selection",
         R"({"id":"vault_1","slot":0})", 200, nullptr, "[]",
         R"([{"amount":800,"item_type":"soft_currency","model_object":null}])",
         {{K::Balance, "soft_currency", 800}, {K::GauntletSlotLocked, "vault_1/0", 1}}},

        {"a gauntlet merchant reshuffled for diamonds", GAUNTLET_RUN(0, 0, 60), POST, "/gauntlet/merchant/reshuffle",
         R"({"id":"merchant_gold_1","purchase_type":"hard_currency"})", 200, nullptr,
         R"([{"amount":50,"item_type":"hard_currency","model_object":null}])", "[]",
         {{K::Balance, "hard_currency", 10}, {K::GauntletReshuffles, "merchant_gold_1", 3},
          {K::GauntletSlotLocked, "merchant_gold_1/2", 0}}},
        {"a gauntlet reshuffle paid by an advert", GAUNTLET_RUN(0, 0, 60), POST, "/gauntlet/merchant/reshuffle",
         R"({"id":"merchant_gold_1","purchase_type":"ad"})", 400, "InvalidPurchaseType", nullptr, nullptr,
         {{K::Balance, "hard_currency", 60}, {K::GauntletReshuffles, "merchant_gold_1", 2}}},
        {"a gauntlet reshuffle a diamond short", GAUNTLET_RUN(0, 0, 49), POST, "/gauntlet/vault/reshuffle",
         R"({"id":"vault_1","purchase_type":"hard_currency"})", 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 49}, {K::GauntletReshuffles, "vault_1", 0}}},
        {"a gauntlet reshuffle of a stage", GAUNTLET_RUN(0, 0, 60), POST, "/gauntlet/merchant/reshuffle",
         R"({"id":"stage_2","purchase_type":"hard_currency"})", 400, "NodeNotUnlocked", nullptr, nullptr, {}},
#undef NODE
#undef GAUNTLET_RUN

        // ---- hero upgrades and the profile ----
#define STAR_STATE(gold, stars, shards, dust) \
    STATE(R"({"soft_currency":)" #gold R"(,"hard_currency":5,"shard_dust_unlocked":)" #dust R"(})", \
          HERO01(5, 0, stars, shards, FULL, 1), NONE, NONE)
#define STAR_UP(stars) R"({"HC_to_spend":5,"incr_stars":)" #stars R"(})"
        // The second star: 20 shards and 500 gold; the top (seventh) one 200 shards and 150000 gold.
        {"a star-up charges the star's gold and the hero's shards, not the diamonds offered", STAR_STATE(600, 1, 25, false),
         POST, "/heroes/star_up/Hero01", STAR_UP(1), 200, nullptr,
         R"([{"amount":500,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":20,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}])",
         "[]",
         {{K::Balance, "soft_currency", 100}, {K::Balance, "hard_currency", 5}, {K::HeroStars, "Hero01", 2},
          {K::HeroShards, "Hero01", 5}, {K::PlayerMember, "shard_dust_unlocked=false", 1}}},
        {"the star-up to the top star unlocks shard dust", STAR_STATE(150000, 6, 200, false), POST,
         "/heroes/star_up/Hero01", STAR_UP(1), 200, nullptr,
         R"([{"amount":150000,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":200,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}])",
         "[]",
         {{K::Balance, "soft_currency", 0}, {K::HeroStars, "Hero01", 7}, {K::HeroShards, "Hero01", 0},
          {K::PlayerMember, "shard_dust_unlocked=true", 1}}},
        {"a star-up short of shards", STAR_STATE(600, 1, 19, false), POST, "/heroes/star_up/Hero01", STAR_UP(1), 400,
         "NotEnoughShards", nullptr, nullptr, {{K::HeroStars, "Hero01", 1}, {K::HeroShards, "Hero01", 19}}},
        {"a star-up short of gold", STAR_STATE(499, 1, 25, false), POST, "/heroes/star_up/Hero01", STAR_UP(1), 400,
         "InvalidCurrency", nullptr, nullptr, {{K::Balance, "soft_currency", 499}, {K::HeroStars, "Hero01", 1}}},
        {"a star-up at the top star", STAR_STATE(999999, 7, 300, true), POST, "/heroes/star_up/Hero01", STAR_UP(1), 400,
         "HeroAtMaxStars", nullptr, nullptr, {{K::HeroStars, "Hero01", 7}, {K::HeroShards, "Hero01", 300}}},
        {"a star-up of more than one star", STAR_STATE(999999, 1, 300, false), POST, "/heroes/star_up/Hero01",
         STAR_UP(2), 400, "InvalidStarCount", nullptr, nullptr, {{K::HeroStars, "Hero01", 1}}},
        {"a star-up of a hero not owned, without its unlock's shards", STAR_STATE(600, 1, 25, false), POST,
         "/heroes/star_up/Hero09", STAR_UP(1), 400, "NotEnoughShards", nullptr, nullptr, {{K::Balance, "soft_currency", 600}}},
        // Hero02 unlocks at its first star for 10 shards; Hero05 at its second for 30.
        {"a hero not owned is unlocked for the shards it was given, the rest kept",
         STATE(R"({"soft_currency":600})", HERO01(5, 0, 1, 0, FULL, 1), NONE,
               NONE R"(,"unowned_hero_shards":{"Hero02":12,"Hero05":4})"),
         POST, "/heroes/star_up/Hero02", STAR_UP(1), 200, nullptr, nullptr, nullptr,
         {{K::HeroStars, "Hero02", 1}, {K::HeroShards, "Hero02", 2}, {K::UnownedShards, "Hero02", 0},
          {K::UnownedShards, "Hero05", 4}, {K::Balance, "soft_currency", 600}}},
        {"a hero not owned short of its unlock's shards",
         STATE(R"({"soft_currency":600})", HERO01(5, 0, 1, 0, FULL, 1), NONE,
               NONE R"(,"unowned_hero_shards":{"Hero05":29})"),
         POST, "/heroes/star_up/Hero05", STAR_UP(1), 400, "NotEnoughShards", nullptr, nullptr,
         {{K::UnownedShards, "Hero05", 29}}},
#undef STAR_UP
#undef STAR_STATE

        // Rank 0's slots ask for the common vitality, guard, might and precision runes; rank 1's
        // first the uncommon vitality rune, which a hero wears from level 8.
#define RUNE_STATE(level, rank, runes, held) \
    STATE(R"({"soft_currency":0})", HERO01(level, rank, 1, 0, runes, 1), held, NONE)
#define HELD R"([{"rune_id":"RuneVitalityCommon","amount":1,"id":"r1"},{"rune_id":"RuneGuardCommon","amount":1,"id":"r2"}])"
#define SLOT(slot) R"({"slot_index":)" #slot R"(})"
        {"a rune the slot asks for is equipped and spent", RUNE_STATE(5, 0, EMPTY_SLOTS, HELD), POST,
         "/heroes/Hero01/equip/RuneVitalityCommon", SLOT(0), 200, nullptr,
         R"([{"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneVitalityCommon"}}])", "[]",
         {{K::Rune, "RuneVitalityCommon", 0}, {K::Rune, "RuneGuardCommon", 1}, {K::RuneSlot, "Hero01/0", 1},
          {K::RuneSlot, "Hero01/1", 0}}},
        {"a rune the slot does not ask for", RUNE_STATE(5, 0, EMPTY_SLOTS, HELD), POST,
         "/heroes/Hero01/equip/RuneGuardCommon", SLOT(0), 400, "RuneNotForSlot", nullptr, nullptr,
         {{K::Rune, "RuneGuardCommon", 1}, {K::RuneSlot, "Hero01/0", 0}}},
        {"a rune not held", RUNE_STATE(5, 0, EMPTY_SLOTS, HELD), POST, "/heroes/Hero01/equip/RuneMightCommon", SLOT(2),
         400, "RuneNotOwned", nullptr, nullptr, {{K::RuneSlot, "Hero01/2", 0}}},
        {"a rune for a slot already filled", RUNE_STATE(5, 0, FULL, HELD), POST,
         "/heroes/Hero01/equip/RuneVitalityCommon", SLOT(0), 400, "SlotAlreadyEquipped", nullptr, nullptr,
         {{K::Rune, "RuneVitalityCommon", 1}}},
        {"a rune for a slot past the rank's", RUNE_STATE(5, 0, EMPTY_SLOTS, HELD), POST,
         "/heroes/Hero01/equip/RuneVitalityCommon", SLOT(4), 400, "InvalidSlot", nullptr, nullptr,
         {{K::Rune, "RuneVitalityCommon", 1}}},
        {"a rune above the hero's level",
         RUNE_STATE(7, 1, EMPTY_SLOTS, R"([{"rune_id":"RuneVitalityUncommon","amount":1,"id":"r1"}])"), POST,
         "/heroes/Hero01/equip/RuneVitalityUncommon", SLOT(0), 400, "HeroLevelTooLow", nullptr, nullptr,
         {{K::Rune, "RuneVitalityUncommon", 1}, {K::RuneSlot, "Hero01/0", 0}}},
        {"a rune for a hero not owned", RUNE_STATE(5, 0, EMPTY_SLOTS, HELD), POST,
         "/heroes/Hero09/equip/RuneVitalityCommon", SLOT(0), 400, "HeroNotOwned", nullptr, nullptr,
         {{K::Rune, "RuneVitalityCommon", 1}}},
#undef SLOT
#undef HELD
#undef RUNE_STATE

        // Level 5 to 7 takes 130 xp (three tiny potions and 20 over) and 300 gold; 12 to 13 145 xp.
#define POTION_STATE(gold, playerLevel, heroLevel) \
    TEAM_STATE(R"({"soft_currency":)" #gold R"(,"level":)" #playerLevel R"(})", \
               HERO01_SKILLS(heroLevel, 0, 1, 0, EMPTY_SLOTS, 1, 0), NONE, NONE, 4)
#define POTIONS(tiny, target) \
    R"({"potions":{"ExperiencePotionTiny":)" #tiny R"(},"target_level":)" #target R"(,"soft_currency_cost":1,"hard_currency_cost":0})"
        {"potions level a hero for the design's gold, not the cost offered", POTION_STATE(300, 30, 5), POST,
         "/heroes/Hero01/level_up", POTIONS(3, 7), 200, nullptr,
         R"([{"amount":300,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":3,"item_type":"potion","model_object":{"item_id":"ExperiencePotionTiny"}}])",
         "[]", {{K::Balance, "soft_currency", 0}, {K::Potion, "ExperiencePotionTiny", 1}}},
        {"potions that do not reach the level", POTION_STATE(300, 30, 5), POST, "/heroes/Hero01/level_up",
         POTIONS(2, 7), 400, "NotEnoughXp", nullptr, nullptr,
         {{K::Potion, "ExperiencePotionTiny", 4}, {K::HeroLevel, "Hero01", 5}}},
        {"more potions than held", POTION_STATE(300, 30, 5), POST, "/heroes/Hero01/level_up", POTIONS(5, 7), 400,
         "NotEnoughPotions", nullptr, nullptr, {{K::Potion, "ExperiencePotionTiny", 4}}},
        {"a level-up short of gold", POTION_STATE(299, 30, 5), POST, "/heroes/Hero01/level_up", POTIONS(3, 7), 400,
         "InvalidCurrency", nullptr, nullptr, {{K::Balance, "soft_currency", 299}, {K::Potion, "ExperiencePotionTiny", 4}}},
        {"a level-up past the cap of the player's level", POTION_STATE(300, 5, 12), POST, "/heroes/Hero01/level_up",
         POTIONS(3, 13), 400, "InvalidTargetLevel", nullptr, nullptr, {{K::HeroLevel, "Hero01", 12}}},
        {"a level-up of a hero not owned", POTION_STATE(300, 30, 5), POST, "/heroes/Hero09/level_up", POTIONS(3, 7), 400,
         "HeroNotOwned", nullptr, nullptr, {{K::Potion, "ExperiencePotionTiny", 4}}},
#undef POTIONS
#undef POTION_STATE

#define PROFILE R"({"player":{"soft_currency":0,"username":"Guide","avatar_id":"avatarSwordRed"},"hero":{"owned_heroes":[)" \
    HERO01(5, 0, 1, 0, FULL, 1) R"(]}})"
        {"a name is taken without the blanks around it", PROFILE, POST, "/player/change_username",
         R"({"new_name":"  Robin Hood "})", 200, nullptr, nullptr, nullptr,
         {{K::PlayerMember, "username=\"Robin Hood\"", 1}}},
        {"a name of one character", PROFILE, POST, "/player/change_username", R"({"new_name":" R "})", 400,
         "PlayerNameInvalid", nullptr, nullptr, {{K::PlayerMember, "username=\"Guide\"", 1}}},
        {"a name of 21 characters", PROFILE, POST, "/player/change_username", R"({"new_name":"ABCDEFGHIJKLMNOPQRSTU"})",
         400, "PlayerNameInvalid", nullptr, nullptr, {{K::PlayerMember, "username=\"Guide\"", 1}}},
        {"a name with a sign", PROFILE, POST, "/player/change_username", R"({"new_name":"Rob!n"})", 400,
         "PlayerNameInvalid", nullptr, nullptr, {{K::PlayerMember, "username=\"Guide\"", 1}}},
        {"an avatar the picker offers", PROFILE, POST, "/player/change_avatar", R"({"new_avatar":"avatarShieldBlue"})",
         200, nullptr, nullptr, nullptr, {{K::PlayerMember, "avatar_id=\"avatarShieldBlue\"", 1}}},
        {"a hidden avatar", PROFILE, POST, "/player/change_avatar", R"({"new_avatar":"avatarLightningGold"})", 400,
         "AvatarNotAvailable", nullptr, nullptr, {{K::PlayerMember, "avatar_id=\"avatarSwordRed\"", 1}}},
        {"an avatar of no icon", PROFILE, POST, "/player/change_avatar", R"({"new_avatar":"nothing"})", 400,
         "AvatarNotAvailable", nullptr, nullptr, {{K::PlayerMember, "avatar_id=\"avatarSwordRed\"", 1}}},
        {"the aimer's firing style is kept", PROFILE, POST, "/player/client_settings", R"({"aimer_gesture":1})", 200,
         nullptr, nullptr, nullptr, {}},
        {"a firing style of no kind", PROFILE, POST, "/player/client_settings", R"({"aimer_gesture":2})", 400,
         "InvalidClientSettings", nullptr, nullptr, {}},
        {"a firing style that is no number", PROFILE, POST, "/player/client_settings", R"({"aimer_gesture":"1"})", 400,
         "InvalidClientSettings", nullptr, nullptr, {}},
        {"the saved teams are kept", PROFILE, POST, "/heroes/teams", R"({"teams":{"Campaign1":["Hero01",null,""]}})", 200,
         nullptr, nullptr, nullptr, {}},
        {"a team of a hero not owned", PROFILE, POST, "/heroes/teams", R"({"teams":{"Campaign1":["Hero09"]}})", 400,
         "HeroNotOwned", nullptr, nullptr, {}},
        {"a team that is no list", PROFILE, POST, "/heroes/teams", R"({"teams":{"Campaign1":"Hero01"}})", 400,
         "InvalidTeams", nullptr, nullptr, {}},
        {"teams missing", PROFILE, POST, "/heroes/teams", R"({})", 400, "InvalidTeams", nullptr, nullptr, {}},
        {"a social media link followed is only reported", PROFILE, POST, "/player/social_media",
         R"({"social_media_platform":"video"})", 200, nullptr, nullptr, nullptr, {}},
#undef PROFILE

        // ---- the dungeons' battles ----
// Two stages of DungeonWorld0 (open on the cases' day) won, `attempts` left; DungeonWorld1
// (closed) with one stage won. Stage 2 of DungeonWorld0 farms 230 gold, a common precision
// rune and 9 shard dust, and gives 800 gold, an uncommon precision rune, a time stone and two
// uncommon skill scrolls the first time (the runes under fresh record ids: those lists are not
// compared); stage 0 farms 150 gold, a common rune and 5 shard dust.
#define DUNGEON_BATTLE(level, attempts)                                                                           \
    R"({"player":{"level":)" #level R"(,"time_stones":0,"soft_currency":0,"shard_dust":0},)"                     \
    R"("hero":{"owned_heroes":[)" HERO01(5, 0, 1, 0, NONE, 1) R"(]},"rune":[],"scroll":[],)"                     \
    R"("dungeon_progression":{"resets_available":0,"DungeonWorld0":{"complete_stages":2,"attempts_available":)" \
    #attempts R"(},"DungeonWorld1":{"complete_stages":1,"attempts_available":3}}})"
#define DUNGEON_START(dungeon, stage, day, team) \
    R"({"world_id":")" dungeon R"(","stage_number":)" #stage R"(,"stage_id":"any","dungeon_day":")" #day \
    R"(","team":)" team R"(})"
#define DUNGEON_END(dungeon, stage, day, result) \
    R"({"world_id":")" dungeon R"(","stage_number":)" #stage R"(,"dungeon_day":")" #day R"(","result":")" result \
    R"(","metrics":{},"coregame_rewards":{"soft_currency":100}})"
#define OWN_TEAM R"(["uuid-hero01"])"
        {"a dungeon battle of the next stage starts with an attempt left and the player's own team",
         DUNGEON_BATTLE(30, 1), POST, "/dungeon/stage/start", DUNGEON_START("DungeonWorld0", 2, 4, OWN_TEAM), 200,
         nullptr, nullptr, nullptr, {{K::DungeonAttempts, "DungeonWorld0", 1}, {K::DungeonCompleted, "DungeonWorld0", 2}}},
        {"a dungeon battle of a completed stage starts without an attempt", DUNGEON_BATTLE(30, 0), POST,
         "/dungeon/stage/start", DUNGEON_START("DungeonWorld0", 1, 4, OWN_TEAM), 200, nullptr, nullptr, nullptr,
         {{K::DungeonAttempts, "DungeonWorld0", 0}}},
        {"a dungeon battle of the next stage without an attempt left", DUNGEON_BATTLE(30, 0), POST,
         "/dungeon/stage/start", DUNGEON_START("DungeonWorld0", 2, 4, OWN_TEAM), 400, "NoAttemptsLeft", nullptr,
         nullptr, {}},
        {"a dungeon battle of a stage past the next one", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/start",
         DUNGEON_START("DungeonWorld0", 3, 4, OWN_TEAM), 400, "StageNotUnlocked", nullptr, nullptr, {}},
        {"a dungeon battle of a stage the dungeon does not have", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/start",
         DUNGEON_START("DungeonWorld0", 99, 4, OWN_TEAM), 400, "StageNotFound", nullptr, nullptr, {}},
        {"a dungeon battle of a dungeon closed today", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/start",
         DUNGEON_START("DungeonWorld1", 1, 4, OWN_TEAM), 400, "DungeonClosed", nullptr, nullptr, {}},
        {"a dungeon battle on another day than today", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/start",
         DUNGEON_START("DungeonWorld0", 2, 3, OWN_TEAM), 400, "DungeonClosed", nullptr, nullptr, {}},
        {"a dungeon battle below the level that opens the dungeons", DUNGEON_BATTLE(11, 3), POST,
         "/dungeon/stage/start", DUNGEON_START("DungeonWorld0", 2, 4, OWN_TEAM), 400, "DungeonClosed", nullptr,
         nullptr, {}},
        {"a dungeon battle with a hero the player does not own", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/start",
         DUNGEON_START("DungeonWorld0", 2, 4, R"(["uuid-hero01","uuid-other"])"), 400, "HeroNotOwned", nullptr,
         nullptr, {}},
        {"a dungeon battle without a team", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/start",
         DUNGEON_START("DungeonWorld0", 2, 4, "[]"), 400, "InvalidTeam", nullptr, nullptr, {}},
        {"a won dungeon battle of the next stage gives its first rewards, spends the attempt and opens the next",
         DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/complete", DUNGEON_END("DungeonWorld0", 2, 4, "Pass"), 200,
         nullptr, "[]", nullptr,
         {{K::Balance, "soft_currency", 1030},
          {K::Balance, "shard_dust", 9},
          {K::Balance, "time_stones", 1},
          {K::Scroll, "SkillScrollUncommon", 2},
          {K::Rune, "RunePrecisionCommon", 1},
          {K::Rune, "RunePrecisionUncommon", 1},
          {K::DungeonAttempts, "DungeonWorld0", 2},
          {K::DungeonCompleted, "DungeonWorld0", 3},
          {K::DayCount, "CompleteStageDungeon", 1}}},
        {"a won replay of a completed dungeon stage farms it for no attempt", DUNGEON_BATTLE(30, 0), POST,
         "/dungeon/stage/complete", DUNGEON_END("DungeonWorld0", 0, 4, "Pass"), 200, nullptr, "[]", nullptr,
         {{K::Balance, "soft_currency", 150},
          {K::Balance, "shard_dust", 5},
          {K::Balance, "time_stones", 0},
          {K::DungeonAttempts, "DungeonWorld0", 0},
          {K::DungeonCompleted, "DungeonWorld0", 2}}},
        {"a lost dungeon battle costs no attempt and keeps none of the drops it reports", DUNGEON_BATTLE(30, 3), POST,
         "/dungeon/stage/complete", DUNGEON_END("DungeonWorld0", 2, 4, "Fail"), 200, nullptr, "[]", "[]",
         {{K::Balance, "soft_currency", 0}, {K::DungeonAttempts, "DungeonWorld0", 3},
          {K::DungeonCompleted, "DungeonWorld0", 2}, {K::DayCount, "CompleteStageDungeon", 0}}},
        {"a won dungeon battle of the next stage without an attempt left", DUNGEON_BATTLE(30, 0), POST,
         "/dungeon/stage/complete", DUNGEON_END("DungeonWorld0", 2, 4, "Pass"), 400, "NoAttemptsLeft", nullptr,
         nullptr, {{K::Balance, "soft_currency", 0}, {K::DungeonCompleted, "DungeonWorld0", 2}}},
        {"a won dungeon battle of a dungeon closed today", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/complete",
         DUNGEON_END("DungeonWorld1", 1, 4, "Pass"), 400, "DungeonClosed", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}, {K::DungeonCompleted, "DungeonWorld1", 1}}},
        {"a won dungeon battle of a stage past the next one", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/complete",
         DUNGEON_END("DungeonWorld0", 4, 4, "Pass"), 400, "StageNotUnlocked", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}}},
        {"a dungeon battle's end with a result of no kind", DUNGEON_BATTLE(30, 3), POST, "/dungeon/stage/complete",
         DUNGEON_END("DungeonWorld0", 2, 4, "Won"), 400, "InvalidResult", nullptr, nullptr,
         {{K::Balance, "soft_currency", 0}, {K::DungeonAttempts, "DungeonWorld0", 3}}},
#undef OWN_TEAM
#undef DUNGEON_END
#undef DUNGEON_START
#undef DUNGEON_BATTLE
        // ---- the objectives: what the day counts, and the claims ----
        {"a campaign battle won at the daily objectives' level counts for the day",
         BATTLE_STATE_AT(6, 10, 0, R"({"stars":2})", 0), POST, "/stage/complete",
         BATTLE_END(0, "Pass", 3, R"({"soft_currency":20})"), 200, nullptr, ENERGY_2, FARM_0,
         {{K::DayCount, "CompleteStage", 1}}},
        {"a campaign battle lost counts nothing for the day", BATTLE_STATE_AT(6, 10, 0, R"({"stars":2})", 0), POST,
         "/stage/complete", BATTLE_END(0, "Fail", 0, "{}"), 200, nullptr, nullptr, nullptr,
         {{K::DayCount, "CompleteStage", 0}}},
        {"a daily objective's claim before the day has counted it", OBJECTIVE_STATE(6, 0), POST,
         "/objectives/daily/claim", R"({"objective_id":"Daily_CompleteStageCampaign_01"})", 400,
         "ObjectiveNotComplete", nullptr, nullptr, {{K::Balance, "soft_currency", 0}}},
        {"a chained objective's claim before the one it follows", OBJECTIVE_STATE(6, 300), POST,
         "/objectives/progression/claim", R"({"objective_id":"QuestPoints_300"})", 400, "ObjectiveNotComplete",
         nullptr, nullptr, {{K::Balance, "hard_currency", 0}}},
        {"a quest points objective's claim short of the points", OBJECTIVE_STATE(6, 99), POST,
         "/objectives/progression/claim", R"({"objective_id":"QuestPoints_Unlock"})", 400, "ObjectiveNotComplete",
         nullptr, nullptr, {{K::Balance, "hard_currency", 0}}},
        {"an area objective's claim short of the area's stages won", BATTLE_STATE_AT(6, 10, 0, R"({"stars":2})", 0),
         POST, "/objectives/progression/claim", R"({"objective_id":"CompleteStage_Area0-9"})", 400,
         "ObjectiveNotComplete", nullptr, nullptr, {{K::Balance, "soft_currency", 0}}},
        {"an objective's claim of an id no list holds", OBJECTIVE_STATE(6, 0), POST, "/objectives/daily/claim",
         R"({"objective_id":"NoSuchObjective"})", 400, "ObjectiveNotFound", nullptr, nullptr, {}},
        {"a quest points objective's claim with the points held", OBJECTIVE_STATE(6, 100), POST,
         "/objectives/progression/claim", R"({"objective_id":"QuestPoints_Unlock"})", 200, nullptr, "[]", nullptr,
         {{K::Balance, "hard_currency", 20}, {K::Balance, "soft_currency", 1000}}},

        // ---- the energy boost priced by the player's state ----
// A player at `level` (level 1's pool holds 30, of the 30 tier: 30 energy for 50 diamonds;
// level 11's 40, of the 40 tier: 40 energy for 60) with an energy token and the boosts bought
// for diamonds today as "energy_boost" holds them ("purchases", dated by `last` or not at all);
// the multipliers are 1, 1.5 and 2.
#define BOOST_STATE(level, diamonds, purchases, last)                                                          \
    R"({"player":{"level":)" #level R"(,"energy":0,"energy_tokens":1,"hard_currency":)" #diamonds R"(},)"        \
    R"("energy_boost":{"energy_purchases_today":)" #purchases last R"(}})"
#define UNDATED ""
#define LONG_AGO R"(,"last_energy_purchase":"Mon, 01-Jan-2024 00:00:00 GMT")"
#define BOOST_FOR_DIAMONDS R"({"hard_currency_backup":true,"from_ad":false})"
#define DIAMONDS(n) R"([{"amount":)" #n R"(,"item_type":"hard_currency","model_object":null}])"
#define ENERGY(n) R"([{"amount":)" #n R"(,"item_type":"energy","model_object":null}])"
#define TODAY "energy_purchases_today"
        {"an energy boost for diamonds, the day's first", BOOST_STATE(1, 100, 0, UNDATED), POST, "/player/energy/buy",
         BOOST_FOR_DIAMONDS, 200, nullptr, DIAMONDS(50), ENERGY(30),
         {{K::Balance, "hard_currency", 50}, {K::Player, "energy", 30}, {K::EnergyPurchases, TODAY, 1}}},
        {"a repeat energy boost today costs the next multiplier's price", BOOST_STATE(1, 100, 1, UNDATED), POST,
         "/player/energy/buy", BOOST_FOR_DIAMONDS, 200, nullptr, DIAMONDS(75), ENERGY(30),
         {{K::Balance, "hard_currency", 25}, {K::EnergyPurchases, TODAY, 2}}},
        {"an energy boost past the multipliers' end costs the last one's price", BOOST_STATE(1, 100, 4, UNDATED), POST,
         "/player/energy/buy", BOOST_FOR_DIAMONDS, 200, nullptr, DIAMONDS(100), ENERGY(30),
         {{K::Balance, "hard_currency", 0}, {K::EnergyPurchases, TODAY, 5}}},
        {"an energy boost on a later day than the last ones costs the first price again",
         BOOST_STATE(1, 100, 2, LONG_AGO), POST, "/player/energy/buy", BOOST_FOR_DIAMONDS, 200, nullptr, DIAMONDS(50),
         ENERGY(30), {{K::Balance, "hard_currency", 50}, {K::EnergyPurchases, TODAY, 1}}},
        {"a high level's repeat energy boost is of its maximum energy's tier", BOOST_STATE(11, 100, 1, UNDATED), POST,
         "/player/energy/buy", BOOST_FOR_DIAMONDS, 200, nullptr, DIAMONDS(90), ENERGY(40),
         {{K::Balance, "hard_currency", 10}, {K::Player, "energy", 40}, {K::EnergyPurchases, TODAY, 2}}},
        {"a repeat energy boost short of its price", BOOST_STATE(1, 74, 1, UNDATED), POST, "/player/energy/buy",
         BOOST_FOR_DIAMONDS, 400, "InvalidCurrency", nullptr, nullptr,
         {{K::Balance, "hard_currency", 74}, {K::EnergyPurchases, TODAY, 1}}},
        {"an energy token's boost leaves the diamond price as it is", BOOST_STATE(1, 0, 1, UNDATED), POST,
         "/player/energy/buy", R"({"hard_currency_backup":false,"from_ad":false})", 200, nullptr,
         R"([{"amount":1,"item_type":"energy_tokens","model_object":null}])", ENERGY(30),
         {{K::Balance, "energy_tokens", 0}, {K::Player, "energy", 30}, {K::EnergyPurchases, TODAY, 1}}},
#undef TODAY
#undef ENERGY
#undef DIAMONDS
#undef BOOST_FOR_DIAMONDS
#undef LONG_AGO
#undef UNDATED
#undef BOOST_STATE
    };
    // The reference stays valid for the rest of the program, because the vector is a function
    // static and the texts it is built from are string literals.
    return cases;
}

// Turns a JSON text into a dictionary for a test. Text that does not parse, or whose top level is
// a list or a plain value, is recorded as a test failure, and the caller gets an empty dictionary
// to go on with instead of a crash.
engine::Dictionary Parsed(const char* json) {
    // Kept in a local because the check and the return both look at it, so the text is parsed
    // once.
    auto parsed = engine::Value::FromJson(json);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function's
    // return type does not allow. The text is added to the message, since the failure would not
    // otherwise show which JSON was bad.
    EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << json;
    // Tests the same condition again because EXPECT_TRUE does not stop the function; reading
    // Value() or AsDictionary() without it would touch a result that is not there.
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary{};
}

namespace {

/// What the state's gauntlet run holds of a node.
int64_t GauntletHeld(const PlayerState& state, const Holding& holding) {
    // Held as a local on purpose: `nodes`, `entry` and the pointers taken from them below point
    // into this dictionary and are good only as long as it lives.
    const engine::Dictionary run = state.Section("gauntlet");
    // A view over the holding's own text, used to find the slash; the slot number is later read
    // from the same characters.
    const std::string_view id = holding.id;
    // The node's name is what stands before the first slash: "vault_1/2" gives "vault_1". Without
    // a slash find returns npos and substr takes the whole id, so "stage_1" stays "stage_1" and
    // the kinds that need no slot share this line.
    const std::string node(id.substr(0, id.find('/')));
    // Counts how often the node's name appears in a list of ids. A count and not a yes or no: a
    // node listed twice reads 2, and a row that expects 1 then fails.
    auto has = [&node](const engine::List& ids) {
        return std::count_if(ids.begin(), ids.end(), [&node](const engine::Value& v) {
            // Null for an element that is not a string, which the next line turns into no match,
            // so a stray value in the list is passed over.
            const auto* text = v.TryGet<std::string>();
            return text && *text == node;
        });
    };
    // Null when the state has no run or the run has no nodes; the kinds below then read as not
    // unlocked, or as -1 for a slot.
    const engine::Value* nodes = run.Find("nodes");
    // Stays null when no node of that name is listed. The loop does not stop at a match, so with
    // two nodes of the same name the later one is used.
    const engine::Dictionary* entry = nullptr;
    // The nodes are a list of records and not a map, so the name has to be searched for. Elements
    // that are no dictionaries, or whose "id" is missing or no string, are passed over.
    if (nodes && nodes->IsList())
        for (const engine::Value& element : nodes->AsList())
            if (const auto* candidate = element.TryGet<engine::Dictionary>())
                if (const engine::Value* nodeId = candidate->Find("id"); nodeId && nodeId->TryGet<std::string>() &&
                                                                         *nodeId->TryGet<std::string>() == node)
                    entry = candidate;
    // `entry` is now settled, and the four kinds differ only in what they read of the node and in
    // what a missing value means.
    switch (holding.kind) {
        // A node counts as unlocked by being listed at all. A completed node stays listed:
        // GAUNTLET_RUN has stage_1 both here and in completed_nodes. Winning stage_2 must add
        // stage_3, which is how the rows see that the next nodes have opened.
        case K::GauntletUnlocked: return entry ? 1 : 0;
        // Completion is kept in a list of its own beside the nodes, so this does not look at
        // `entry`. GAUNTLET_RUN gives 1 for stage_1 and 0 for stage_2.
        case K::GauntletCompleted: {
            const engine::Value* completed = run.Find("completed_nodes");
            // A missing list reads as 0, the same as a run in which nothing is completed; a row
            // that expects 0 cannot tell the two apart.
            return completed && completed->IsList() ? has(completed->AsList()) : 0;
        }
        // The id is "node/slot". The answer is 1 for a locked slot, 0 for an open one and -1 when
        // the slot does not exist, so an open slot and a missing one stay distinct.
        case K::GauntletSlotLocked: {
            // Each step of the way to the slots may be absent, and a null is handed on to the
            // single test below instead of being checked here.
            const engine::Value* data = entry ? entry->Find("data") : nullptr;
            const engine::Value* slots = data && data->IsDictionary() ? data->AsDictionary().Find("slots") : nullptr;
            // Steps over the node's name and the slash: for "vault_1/2" that is 7 + 1 characters,
            // which leaves "2". The id must therefore hold a slash, or the pointer would pass the
            // end of the text. A negative number turns into a very large size_t and is caught by
            // the range test that follows.
            const size_t slot = size_t(std::atoi(holding.id + node.size() + 1));
            // Covers an unknown node, a node without slots, such as a stage, and a slot past the
            // end. The reshuffle row depends on it: merchant_gold_1 starts with two slots, so
            // "merchant_gold_1/2" reads -1 before and 0 only once a third slot has been dealt.
            if (!slots || !slots->IsList() || slot >= slots->AsList().size()) return -1;
            // Null when the slot is not a record; it then reads as not locked and not as missing.
            const auto* record = slots->AsList()[slot].TryGet<engine::Dictionary>();
            const engine::Value* locked = record ? record->Find("locked") : nullptr;
            // Only a real boolean true counts as locked. An absent flag, or one of another type,
            // reads 0 like an open slot.
            return locked && locked->TryGet<bool>() && *locked->TryGet<bool>() ? 1 : 0;
        }
        // The counts are kept in a section beside "gauntlet", not inside the run. The rows still
        // expect a new run to clear them: merchant_gold_1 goes from 2 to 0 on a start, and to 3 on
        // a paid reshuffle.
        case K::GauntletReshuffles: {
            // A local again, so that the count found in it stays valid until it is returned.
            const engine::Dictionary reshuffles = state.Section("gauntlet_reshuffles");
            const engine::Value* count = reshuffles.Find(node);
            // A node that was not reshuffled may have no entry, which counts as 0. The row for
            // vault_1 relies on this, since its state names merchant_gold_1 alone.
            return count && count->TryGet<int64_t>() ? *count->TryGet<int64_t>() : 0;
        }
        // Reached only if Held sends a kind here that has no case above; -1 then fails the row.
        default: return -1;
    }
}

// Reads from a state the one number that a holding names. Kinds that belong to the player, the
// store or a mode return from the first switch; the hero's kinds leave it through its default and
// are read from the owned hero below. A malformed id or a missing record mostly gives -1, and
// since no row expects a negative amount that shows as a failure. DayCount is not read here, as
// Replay takes it from the reply.
int64_t Held(const PlayerState& state, const Holding& holding) {
    switch (holding.kind) {
        // The id is the currency's member name. The number is what is left after cost and reward
        // together: the vault's diamond coffer takes 20 and gives 25, so 30 becomes 35.
        case K::Balance: return state.Balance(holding.id);
        // The number of runes held with that rune id, whatever record they lie in. Farming gives
        // runes under fresh record ids, so the rows check this count and leave the reward list
        // alone.
        case K::Rune: return state.RuneCount(holding.id);
        case K::Scroll: return state.ScrollCount(holding.id);
        // Potions are counted by item id: three of the 4 tiny potions of a team state spent leave
        // 1, and a refused level-up must leave 4.
        case K::Potion: return state.PotionCount(holding.id);
        // The id is "area-difficulty-stage", so "0-1-0" is stage 0 of area 0's heroic list. The
        // state's own key for it has four numbers, "0-0-1-0"; the rows use the short form and
        // leave the key to PlayerState.
        case K::StageAttempts: {
            int area = -1, difficulty = -1, stage = -1;
            // All three numbers must be read. Without the test a mistyped id would go on with -1
            // for some of them and ask for a stage that does not exist.
            if (std::sscanf(holding.id, "%d-%d-%d", &area, &difficulty, &stage) != 3) return -1;
            // Today's plays of that stage. The reset row expects 5 to become 0 for stage 1 and the
            // 2 of stage 0 to stay, so a host that clears the whole list fails.
            return state.Stage(area, difficulty, stage).dailyAttempts;
        }
        // The resets are one number for all dungeons, so the holding's id is not used. A state
        // that names none gives -1 and not 0, which keeps "none left" apart from "not stated".
        case K::DungeonResets: return state.DungeonResets().value_or(-1);
        // There is one ladder, so the id is not used here either. A skip from tier 0 must read 1;
        // a refused one must read as before.
        case K::PassTier: {
            const auto ladder = state.Season();
            // No season in the state gives -1, which cannot be taken for tier 0, the first tier.
            return ladder ? ladder->tier : -1;
        }
        // The id is "free:tier" or "premium:tier", and the answer says whether that reward is
        // still waiting: 1 before the claim and 0 after it.
        case K::PassUnclaimed: {
            // Has to live to the end of this block, because `tiers` below refers to a vector
            // inside it.
            const auto ladder = state.Season();
            const std::string_view id = holding.id;
            const size_t colon = id.find(':');
            // No ladder or no colon gives -1. This comes before the first use of `ladder` and of
            // `colon`, and both are relied on in the lines after it.
            if (!ladder || colon == std::string_view::npos) return -1;
            // Only the word "free" picks the free list; any other word before the colon reads the
            // premium one, so spell the side with care in a new row.
            const std::vector<int>& tiers = id.substr(0, colon) == "free" ? ladder->unclaimedFree : ladder->unclaimedPremium;
            // Reads the number after the colon: in "free:1" the colon is at 4, so reading starts
            // at 5. Text that is no number gives 0, which is a real tier.
            const int tier = std::atoi(holding.id + colon + 1);
            // A count, so a tier listed twice after a skip or a claim would read 2 and fail the
            // row.
            return std::count(tiers.begin(), tiers.end(), tier);
        }
        // Numbers of the player that are not treated as money, such as level, experience and
        // energy. Ten auto-battles of 4 xp from level 1 make 40; 25 go into the next level, so the
        // row reads level 2 and experience 15.
        case K::Player: return state.PlayerCount(holding.id);
        // Shards kept for a hero the player does not own yet. They move when the hero is unlocked:
        // Hero02's 12 less the 10 for the unlock give 2 under HeroShards and 0 here, while
        // Hero05's 4 stay.
        case K::UnownedShards: return state.UnownedShards(holding.id);
        // the gauntlet
        case K::GauntletUnlocked:
        case K::GauntletCompleted:
        case K::GauntletSlotLocked:
        // The four kinds share one lookup of the node. A new gauntlet kind needs a case in both
        // switches: left out here it would be looked up as a hero, left out there it would give
        // -1.
        case K::GauntletReshuffles: return GauntletHeld(state, holding);
        // The id is "event/chapter/stage", and the answer is how much of the stage's limited
        // reward has been given so far.
        case K::EventLimited: {
            // 64 characters, one more than the 63 that the format below may store, which leaves
            // room for the terminating zero.
            char event[64] = {};
            int chapter = -1, stage = -1;
            // %63[^/] takes everything up to the first slash, so "legendary_archmage_trials/0/3"
            // gives the event, chapter 0 and stage 3. An event name longer than 63 characters
            // stops before its slash, the match fails, and the answer is -1.
            if (std::sscanf(holding.id, "%63[^/]/%d/%d", event, &chapter, &stage) != 3) return -1;
            // Kept in a local because each pointer below leads one level deeper into this same
            // dictionary.
            const auto events = state.Section("generalized_event_stages");
            const auto* chapters = events.Find(event);
            // Chapters are members of a dictionary with the number as their key, not entries of a
            // list, so the number read above is turned back into text. A missing level gives null,
            // and the null is passed on down.
            const auto* stages = chapters && chapters->IsDictionary() ? chapters->AsDictionary().Find(std::to_string(chapter)) : nullptr;
            // The stages are keyed by text in the same way, so stage 2 can be there without a
            // stage 1, as in EVENT_STATE.
            const auto* record = stages && stages->IsDictionary() ? stages->AsDictionary().Find(std::to_string(stage)) : nullptr;
            const auto* limited = record && record->IsDictionary() ? record->AsDictionary().Find("limited") : nullptr;
            const int64_t* count = limited ? limited->TryGet<int64_t>() : nullptr;
            // No record gives -1, while a stage that was won and gave nothing reads 0. In the
            // auto-battle row 6 were given and the most is 8: two battles of 2 would make 10, so
            // the count stops at 8 and only 2 shards reach the player.
            return count ? *count : -1;
        }
        // The id is the dungeon's name. A reset brings DungeonWorld0 from 0 to 3 and must leave
        // DungeonWorld1, closed that day, at 1.
        case K::DungeonAttempts: {
            const auto progress = state.Dungeon(holding.id);
            // -1 for a dungeon the state does not list, so it is not confused with one whose
            // attempts are spent.
            return progress ? progress->attempts : -1;
        }
        // How many stages are won, which is also the number of the next stage to play, since
        // stages count from 0. With 2 won, stage 2 is next; winning it makes 3, and winning stage
        // 0 again leaves 2.
        case K::DungeonCompleted: {
            const auto progress = state.Dungeon(holding.id);
            return progress ? progress->completedStages : -1;
        }
        case K::BundlePurchases: {
            // Takes the map into a local, so that find and end below are asked of the same object
            // and the iterator does not outlive it.
            const auto purchases = state.Store().bundlePurchases;
            const auto bought = purchases.find(holding.id);
            // A bundle that was not bought has no entry and reads 0, which is what the refused
            // rows expect.
            return bought == purchases.end() ? 0 : bought->second;
        }
        // Counts chests and not purchases: one bulk purchase must read 10. The free chest counts
        // as well and reads 1.
        case K::ChestOpenings: return state.Store().chestOpenings;
        // One refresh counts once however many sections it names: the row that lists three, one of
        // them twice, expects 1.
        case K::DealRefreshes: return state.Store().dealRefreshes;
        // The number of deals sold, not which ones. The cast is there because size() is unsigned
        // and the amounts are compared as signed numbers.
        case K::DealsSold: return int64_t(state.Store().soldDeals.size());
        // The number of milestones the listing has announced. It rises on a GET of the store: at
        // level 10 the row expects 1, at level 9 it expects 0.
        case K::MilestonesAnnounced: return int64_t(state.Store().announcedMilestones.size());
        // Says only whether a time for the next free chest is stored; it does not compare it with
        // the clock. Taking the free chest must set one, so that row expects 1.
        case K::FreeChestWaits: return state.Store().nextFreeChest.empty() ? 0 : 1;
        case K::ChestKeys: return state.ChestKeys(holding.id);
        // The id is the member's own name in the "energy_boost" section. The rows follow the day's
        // diamond boosts with it: 1 becomes 2 on a repeat, 2 bought on an earlier day becomes 1,
        // and a boost paid with a token leaves 1 as it is.
        case K::EnergyPurchases: {
            const engine::Dictionary boosts = state.Section("energy_boost");
            const engine::Value* count = boosts.Find(holding.id);
            // -1 when the section does not hold the member as a whole number, so a host that fails
            // to write the count does not pass as 0.
            return count && count->IsInt() ? count->AsInt() : -1;
        }
        // The id is "member=value" and the answer 1 if the player's member has just that value,
        // else 0. This is how a row checks a name or a flag although holdings carry numbers.
        case K::PlayerMember: {
            const std::string_view id = holding.id;
            // The first equals sign parts the two, so the expected value may itself contain one.
            const size_t equals = id.find('=');
            if (equals == std::string_view::npos) return -1;
            // A local, because `member` points into it until the comparison is done.
            const engine::Dictionary player = state.Section("player");
            const engine::Value* member = player.Find(id.substr(0, equals));
            // Both sides are compared as JSON text. A string's value therefore needs its quotes in
            // the id, as in username="Guide", and a flag is written bare, as in
            // shard_dust_unlocked=true. A missing member reads 0, like one with another value.
            return member && engine::ToJson(*member) == id.substr(equals + 1) ? 1 : 0;
        }
        // Not an error: the hero's kinds leave the switch here and go on to the lookup below.
        default: break;
    }
    // The hero's own: the id names the hero, and for a skill "hero id/skill's server id".
    const std::string_view id = holding.id;
    // Takes the text before the slash, so "Hero01/Hero01_Passive" and "Hero01/1" both find Hero01,
    // and a plain "Hero01" is used whole.
    const auto hero = state.OwnedHero(id.substr(0, id.find('/')));
    // A hero that is not owned gives -1 for any of its values, which is different from an owned
    // hero with 0 shards or 0 xp. It also stands in front of each `hero->` below.
    if (!hero) return -1;
    // A second switch over the same kind, now that the hero is known to be there.
    switch (holding.kind) {
        // Shards on the owned hero's own record. Shards of a hero not owned are read through
        // UnownedShards, and the row that unlocks Hero02 looks at both.
        case K::HeroShards: return hero->shards;
        case K::HeroLevel: return hero->level;
        // What is left over towards the next level, not the total earned. Three tiny potions give
        // 150 xp; going from level 5 to 7 takes 130, so 20 remain. From 12 to 13 takes 145, so 5
        // remain.
        case K::HeroXp: return hero->xp;
        case K::HeroStars: return hero->stars;
        case K::HeroRank: return hero->rank;
        // The id is "hero/slot", and the answer is 1 for a filled slot and 0 for an empty one.
        case K::RuneSlot: {
            // Reads the number after the slash, so "Hero01/1" is slot 1. The id needs its slash
            // here: without one the text is read from its start and gives no slot number.
            const size_t slot = size_t(std::atoi(holding.id + id.find('/') + 1));
            // A slot past the end reads 0 like an empty one, unlike a gauntlet slot, which gives
            // -1. A row that expects 0 therefore does not prove that the slot exists.
            return slot < hero->runeSlots.size() && hero->runeSlots[slot] ? 1 : 0;
        }
        case K::Skill: {
            // What follows the slash is the skill's id as the state spells it:
            // "Hero01/Leader_Human" looks for "Leader_Human".
            const auto skill = hero->skills.find(std::string(id.substr(id.find('/') + 1)));
            // -1 for a skill the hero's record does not list and 0 for one listed but still
            // locked. The rank-up row needs the difference: Hero01_Passive goes from 0 to 1 while
            // Leader_Human stays at 0.
            return skill == hero->skills.end() ? -1 : skill->second;
        }
        default: break;
    }
    // Reached by a kind that neither switch knows. Since no row expects -1, a kind added to the
    // enum without a case shows up as a failed row.
    return -1;
}

/// The day's count of `word` a reply carries; 0 without one.
int64_t DayCount(const engine::Dictionary& reply, std::string_view word) {
    // The count is looked up in the reply and not in the state, under "daily_objectives_progress",
    // then "counts", then the word. Any of the three may be missing and is passed down as null.
    const engine::Value* section = reply.Find("daily_objectives_progress");
    const engine::Value* counts = section && section->IsDictionary() ? section->AsDictionary().Find("counts") : nullptr;
    const engine::Value* count = counts && counts->IsDictionary() ? counts->AsDictionary().Find(word) : nullptr;
    // Nothing found reads as 0. A win at level 1 expects 0 and may come without the section, so a
    // 0 says that nothing was counted and not that the section was sent.
    return count && count->TryGet<int64_t>() ? *count->TryGet<int64_t>() : 0;
}

/// `list` without the recharge starts its energy items name: a spend that starts a pool's
/// recharge names the host's time, which EnergyCatchUpTest checks (a model object left empty
/// reads as none).
engine::Value WithoutRechargeStarts(engine::Value list) {
    // Anything but a list goes back unchanged, so the text comparison that follows shows what the
    // reply really held.
    if (!list.IsList()) return list;
    // Items are changed in place. That is fine here because the list was taken by value, and the
    // reply it came from keeps its times.
    for (engine::Value& item : list.AsList()) {
        engine::Value* modelObject = item.IsDictionary() ? item.AsDictionary().Find("model_object") : nullptr;
        // Most kinds of item carry null here and have nothing to take out; this also passes over
        // items that are no dictionaries.
        if (!modelObject || !modelObject->IsDictionary()) continue;
        // One name for each energy pool whose recharge start an item may carry. A further pool
        // needs its name added, or its rows would compare a time that changes with each run.
        for (const char* start : {"energy_recharge_start_time", "legendary_hero_event_energy_recharge_start_time",
                                  "holiday_event_energy_recharge_start_time"})
            modelObject->AsDictionary().Remove(start);
        // With the time gone the object may be empty, and it is then turned into null so that the
        // item reads "model_object":null as the expected lists write it. An object that still
        // names something, such as {"hero_id":"Hero01"}, is kept and compared.
        if (modelObject->AsDictionary().Empty()) *modelObject = engine::Value();
    }
    return list;
}

// Gives the text of one list of the reply's transaction, "consumed" or "reward", in the form the
// rows write. A missing transaction and a transaction without that list give the same answer.
std::string ListAt(const engine::Dictionary& data, std::string_view key) {
    const engine::Value* transaction = data.Find("transaction");
    // Null when the transaction is missing, is no dictionary or lacks the key, all of which the
    // next line treats as no list.
    const engine::Value* list = transaction && transaction->IsDictionary() ? transaction->AsDictionary().Find(key) : nullptr;
    // "(none)" is not JSON, so no real list can produce it. A row can thus ask for a missing list
    // with "(none)", as the team upgrades do for their reward, and for an empty one with "[]". The
    // list is copied before its times are removed.
    return list ? engine::ToJson(WithoutRechargeStarts(*list)) : "(none)";
}

}  // namespace

// The form for a host that answers the whole table: it passes a filter that accepts any row and
// leaves the work to the other overload.
void Replay(const std::function<Outcome(const Case&)>& host) {
    Replay(host, [](const Case&) { return true; });
}

// Plays the accepted rows against a host and checks each outcome. `host` must start from the row's
// own state, send its request and return the status, the reply's data and the state afterwards,
// for a refusal as well. `answers` lets a host that covers only some of the paths leave the others
// out; a row left out is not reported anywhere.
void Replay(const std::function<Outcome(const Case&)>& host, const std::function<bool(const Case&)>& answers) {
    for (const Case& c : Cases()) {
        // Asked before the host is called, so a host is not given a request it has said it does
        // not answer.
        if (!answers(c)) continue;
        // Adds the row's name to any failure until the end of this turn of the loop, including
        // those raised inside the host. Without it a failure would show only a line that all the
        // rows share.
        SCOPED_TRACE(c.name);
        // The host is called once for each row, and the checks below all look at this one outcome.
        // Keeping it in a local also keeps the pointers into its data valid.
        const Outcome outcome = host(c);
        // Does not stop on a mismatch, so a wrong status still shows the lists and holdings that
        // came with it.
        EXPECT_EQ(outcome.status, c.status);
        // Only the rows that expect a refusal name an error; a row without one is not checked for
        // an unexpected "_error", and relies on its status for that.
        if (c.error) {
            const engine::Value* error = outcome.data.Find("_error");
            // Fatal, since the next line reads inside the error. It returns from Replay, so one
            // refusal without an error object ends the run, and the rows after it are not played.
            // The whole reply is printed to show what came instead.
            ASSERT_TRUE(error && error->IsDictionary()) << engine::ToJson(engine::Value(outcome.data));
            const engine::Value* name = error->AsDictionary().Find("name");
            // ToJson puts a string in quotes, so the expected name gets quotes too. A missing name
            // becomes an empty text and fails the comparison.
            EXPECT_EQ(name ? engine::ToJson(*name) : "", "\"" + std::string(c.error) + "\"");
            // A refusal must have no transaction at all; one with empty lists fails as well. This
            // is why the refused rows leave both lists as nullptr.
            EXPECT_FALSE(outcome.data.Contains("transaction")) << "a refusal charges and grants nothing";
        }
        // Null means the row makes no claim about the cost. Some successful rows leave it out as
        // well, so a new row should fill it in wherever the cost is the point.
        if (c.consumed) {
            EXPECT_EQ(ListAt(outcome.data, "consumed"), c.consumed);
        }
        // Left null where the reward holds something that differs between runs, such as runes
        // under fresh record ids or a chest's contents; such rows check the holdings instead.
        if (c.reward) {
            EXPECT_EQ(ListAt(outcome.data, "reward"), c.reward);
        }
        // Built from the state the host returned, after a refusal too. That is what lets a refused
        // row prove that nothing was taken, by listing the balances it started with.
        const PlayerState after(outcome.state);
        // Checks each holding without stopping, so one row can show several wrong numbers, each
        // with its id. The day's count is the one kind taken from the reply, because Held sees
        // only the state. A row with an empty list is checked by its status, error and lists
        // alone.
        for (const Holding& holding : c.after)
            EXPECT_EQ(holding.kind == K::DayCount ? DayCount(outcome.data, holding.id) : Held(after, holding), holding.amount)
                << holding.id;
    }
}

}  // namespace rulecases
