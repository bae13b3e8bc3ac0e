#!/usr/bin/env python3
"""Writes the tournaments' and the seasonal track's design documents into data/Documents:

- "Tournaments": by tournament index, by tier, the stage, its type, enemy growth, scoring and
  spawns (index 0 a survival, 1 a hunt of one enemy kind, 2 a clearing of every enemy);
- "TournamentLeaderboardRewards": by index, by tier, the rank bands with their tier points and
  rewards;
- "TournamentTierPoints": each tier's range of tier points;
- "TournamentTierSettings": each tier's bucket size and streak ranks (1-based, as written);
- "SeasonalRewards": the season's track by id, its gold chest and its tiers with a free and a
  premium reward each;
- the tournaments' names and streak labels, English and French, as one block at the top of
  data/Documents/LocalizationInfo_English.json and LocalizationInfo_French.json (the block is
  replaced on every run, the other lines are left as they are).

Run it from anywhere: python3 tools/tournamentgen/generate.py. The same tables give the same
documents, byte for byte.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "campaigngen"))
sys.dont_write_bytecode = True

from jsonstyle import dumps  # noqa: E402
from textblock import write_text_block  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")

# ---- tiers ----------------------------------------------------------------------------------

# Tier points climb in steps that widen; a bucket holds fewer players higher up, so a top
# finish there is worth more. (bucket, top ranks that win a streak, first losing rank), 1-based.
TIER_POINTS = [(0, 99), (100, 249), (250, 449), (450, 699), (700, 999), (1000, 100000)]
TIER_SETTINGS = [(30, 3, 26), (30, 3, 26), (25, 3, 22), (25, 2, 22), (20, 2, 18), (20, 1, 18)]

# ---- the three tournaments ------------------------------------------------------------------

# Every tournament plays the endless chunked board; the tiers grow the enemies faster and score
# more. Growth rates are per step of rows (a rate of 0.1 is +10% a step).
STAGE_ID = "Tournament00"
TOURNAMENTS = [
    dict(type="Survival", enemy="", target=1.0, theme="Tournament0", castle="Tournament0",
         turn=10, clear=50, combo=(3, 1.25, 2.0)),
    dict(type="KillEnemy", enemy="Skeleton", target=5.0, theme="CityOfDead", castle="CityOfDead",
         turn=2, clear=25, combo=(2, 1.5, 3.0)),
    dict(type="KillAllEnemies", enemy="", target=1.0, theme="InfernoMountain", castle="InfernoMountain",
         turn=0, clear=100, combo=(4, 1.5, 2.5)),
]
BASE_LEVELS = [5, 10, 16, 23, 31, 40]


def tournament_tier(tournament, tier):
    scale = 1 + tier * 0.25
    interval, combo, cap = tournament["combo"]
    stage = {
        "StageID": STAGE_ID,
        "BaseLevel": BASE_LEVELS[tier],
        "MainTheme": tournament["theme"],
        "CastleTheme": tournament["castle"],
        "Type": tournament["type"],
        "TargetedEnemyMultiplier": tournament["target"],
        "EarlyDamageMult": round(0.05 * scale, 3),
        "RowsForDamageIncrease": 4,
        "EarlyDestructMult": 0.05,
        "RowsForDestructIncrease": 6,
        "EarlyHpMult": round(0.1 * scale, 3),
        "RowsForHpIncrease": 3,
        "MultChangeRow": 24,
        "LateDamageMult": round(0.1 * scale, 3),
        "LateDestructMult": 0.1,
        "LateHpMult": round(0.2 * scale, 3),
        "EnemyComboInterval": interval,
        "EnemyComboMultiplier": combo,
        "EnemyComboMultiplierCap": cap,
        "TurnScoreValue": tournament["turn"] * (tier + 1),
        "BoardClearScoreValue": tournament["clear"] * (tier + 1),
        "WaveMultInterval": 1,
        "ProgressiveChunksBreakdown": 2,
        "ProgressiveChunksInterval": 3,
        "FirstTimeRewards": {},
        "PowerUpSpawns": [{"ID": "PowerUpExtraBall", "Interval": 8, "Count": 1}],
        "EnemySpawns": [],
    }
    if tournament["enemy"]:
        stage["EnemyId"] = tournament["enemy"]
        stage["EnemySpawns"] = [{"ID": tournament["enemy"], "Interval": 3, "Count": 1 + tier // 2}]
    return stage


def rank_bands(tier):
    """Top three, the rest of the top ten, the middle, and the bottom that loses points."""
    bucket, _, lose = TIER_SETTINGS[tier]
    gold = 500 * (tier + 1)
    diamonds = 10 * (tier + 1)
    return [
        {"Points": 60, "MinRank": 0, "MaxRank": 0,
         "Rewards": {"HardCurrency": diamonds * 3, "SoftCurrency": gold * 3, "TournamentTokens": 30}},
        {"Points": 40, "MinRank": 1, "MaxRank": 2,
         "Rewards": {"HardCurrency": diamonds * 2, "SoftCurrency": gold * 2, "TournamentTokens": 20}},
        {"Points": 20, "MinRank": 3, "MaxRank": 9,
         "Rewards": {"HardCurrency": diamonds, "SoftCurrency": gold, "TournamentTokens": 10}},
        {"Points": 0, "MinRank": 10, "MaxRank": lose - 2,
         "Rewards": {"SoftCurrency": gold // 2, "TournamentTokens": 5}},
        {"Points": -20, "MinRank": lose - 1, "MaxRank": bucket - 1,
         "Rewards": {"SoftCurrency": gold // 4}},
    ]


# ---- the seasonal track ---------------------------------------------------------------------

SEASON_TIERS = 30


def season_tier(tier):
    n = tier + 1
    free = {"SoftCurrency": 250 * n} if n % 3 else {"HardCurrency": 10 + 2 * n}
    premium = {"HardCurrency": 20 + 3 * n} if n % 5 else {"HeroShards": {"FeaturedHero": 5 + n // 5 * 5}}
    if n % 10 == 0:
        free = {"TournamentAttemptTokens": 2, "SoftCurrency": 500 * n}
    return {
        "PointsToAdvance": 100 + 20 * tier,
        "HardCurrencyToSkip": 20 + 5 * (tier // 5),
        "FreeRewards": free,
        "PremiumRewards": premium,
    }


def seasonal_rewards():
    return {
        "0": {
            "SoftCurrencyCap": 20000,
            "ExchangeRateQuestPoints": 10,
            "ExchangeRateSoftCurrency": 50,
            "Tiers": [season_tier(t) for t in range(SEASON_TIERS)],
        }
    }


# ---- texts ----------------------------------------------------------------------------------

TEXTS = {
    "English": {
        "TOURNAMENT_TYPE_TITLE_Survival": "Last Stand",
        "TOURNAMENT_TYPE_TITLE_KillEnemy": "{0} Hunt",
        "TOURNAMENT_TYPE_TITLE_KillAllEnemies": "Clean Sweep",
        "TOP_N_STREAK": "Top {0}",
        "BOTTOM_N_STREAK": "Bottom {0}",
    },
    "French": {
        "TOURNAMENT_TYPE_TITLE_Survival": "Dernier rempart",
        "TOURNAMENT_TYPE_TITLE_KillEnemy": "Chasse : {0}",
        "TOURNAMENT_TYPE_TITLE_KillAllEnemies": "Grand nettoyage",
        "TOP_N_STREAK": "{0} premiers",
        "BOTTOM_N_STREAK": "{0} derniers",
    },
}

# Every line of the generated block ends with a comma (the document's last line is never ours);
# a line of one of these keys is ours and is rewritten on every run.
_OUR_KEY = re.compile(r'^\s*"(TOURNAMENT_TYPE_TITLE_[A-Za-z]+|(TOP|BOTTOM)_N_STREAK)":')


def write_texts(language):
    write_text_block(os.path.join(DOCUMENTS, "LocalizationInfo_%s.json" % language), _OUR_KEY, TEXTS[language])


def write(name, value):
    with open(os.path.join(DOCUMENTS, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dumps(value))


def main():
    tiers = range(len(TIER_POINTS))
    write("Tournaments", [[tournament_tier(t, tier) for tier in tiers] for t in TOURNAMENTS])
    write("TournamentLeaderboardRewards", [[rank_bands(tier) for tier in tiers] for _ in TOURNAMENTS])
    write("TournamentTierPoints", [{"MinPoints": lo, "MaxPoints": hi} for lo, hi in TIER_POINTS])
    write("TournamentTierSettings",
          [{"BucketSize": b, "MaxWinStreakRank": w, "MinLoseStreakRank": lose} for b, w, lose in TIER_SETTINGS])
    write("SeasonalRewards", seasonal_rewards())
    for language in TEXTS:
        write_texts(language)


if __name__ == "__main__":
    main()
