#pragma once
// The keys of the team upgrade request: the planner writes them, the rulebook reads them.
// A request is {hero key (its record id): [action, ...]}; an action is a dictionary of one
// entry, action key -> parameters.

#include <string_view>

struct TeamUpgradeKeys {
    static constexpr std::string_view LEVEL_ACTION_KEY = "level_up";
    static constexpr std::string_view STAR_ACTION_KEY = "star_up";
    static constexpr std::string_view EQUIP_ACTION_KEY = "equip_rune";
    static constexpr std::string_view RANK_ACTION_KEY = "rank_up";
    static constexpr std::string_view SKILL_ACTION_KEY = "level_up_skill";
    static constexpr std::string_view POTIONS_KEY = "potions";
    static constexpr std::string_view TARGETlevel_KEY = "targetlevel";
    static constexpr std::string_view SOFT_CURRENCY_COST_KEY = "soft_currency_cost";
    static constexpr std::string_view SLOT_INDEX_KEY = "slot_index";
    static constexpr std::string_view RUNE_ID_KEY = "rune_id";
    static constexpr std::string_view CRAFT_KEY = "craft";
    static constexpr std::string_view SKILL_ID_KEY = "skill_id";
};
