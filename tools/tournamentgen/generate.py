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
        "TOURNAMENT_BUTTON_TITLE": "Tournament",
        "TOURNAMENT_BUTTON_DESC": "Battle rivals for the best score",
        "TOURNAMENT_NEEDS_SERVER": "Tournaments need a game server",
        "TOURNAMENT_BUTTON_NoTournament": "Next tournament in",
        "TOURNAMENT_BUTTON_NotRegistered": "Open: play to join",
        "TOURNAMENT_BUTTON_Waiting": "Waiting for players",
        "TOURNAMENT_BUTTON_Ongoing": "Ends in",
        "TOURNAMENT_BUTTON_Finalizing": "Counting the scores",
        "TOURNAMENT_BUTTON_Finalized": "Rewards to claim!",
        "TOURNAMENT_STATUS_NoTournament": "Next tournament in {0}",
        "TOURNAMENT_STATUS_NotRegistered": "Join before {0}",
        "TOURNAMENT_STATUS_Waiting": "Waiting for players",
        "TOURNAMENT_STATUS_Ongoing": "Ends in {0}",
        "TOURNAMENT_STATUS_Finalizing": "Counting the scores{0}Final in {1}",
        "TOURNAMENT_STATUS_Finalized": "Finished: claim your rewards",
        "TOURNAMENT_TYPE_DESC_Survival": "Survive as many turns as you can",
        "TOURNAMENT_TYPE_DESC_KillEnemy": "Hunt the marked enemy for extra points",
        "TOURNAMENT_TYPE_DESC_KillAllEnemies": "Every enemy destroyed scores",
        "TOURNAMENT_TAB_LEADERBOARD": "Leaderboard",
        "TOURNAMENT_FREE_ATTEMPTS": "Play ({0} free)",
        "TOURNAMENT_CLAIM_FINALIZING_TITLE": "Not yet",
        "TOURNAMENT_CLAIM_FINALIZING_DESC": "The scores are still being counted. Come back when the tournament is final.",
        "TOURNAMENTS_LOCKED_TITLE": "Tournaments locked",
        "TOURNAMENTS_LOCKED_DESC": "Tournaments open at level {0}.",
        "TOURNAMENT_INFO_TITLE": "Tournament rules",
        "TOURNAMENT_INFO_SCORING_BODY": "Clearing the board: {0} points\n{1}Every {2} kills in one turn multiply the score by {3}; {4} kills by {5}.{6}",
        "TOURNAMENT_INFO_SURVIVING_TURN_POINTS": "Each turn survived: {0} points",
        "TOURNAMENT_INFO_DESTROYING_ENEMY": "Each {0} destroyed scores {1} times its points.",
        "TOURNAMENT_INFO_SCHEDULE_BODY": "Tournaments start on {0}.",
        "TOURNAMENT_RESULT_TITLE": "Tournament results",
        "TOURNAMENT_RESULT_POINTS": "Tier points: {0} to {1} ({2})",
        "RANK": "Rank {0}",
        "Day_0": "Monday",
        "Day_1": "Tuesday",
        "Day_2": "Wednesday",
        "Day_3": "Thursday",
        "Day_4": "Friday",
        "Day_5": "Saturday",
        "Day_6": "Sunday",
    },
    "French": {
        "TOURNAMENT_TYPE_TITLE_Survival": "Dernier rempart",
        "TOURNAMENT_TYPE_TITLE_KillEnemy": "Chasse : {0}",
        "TOURNAMENT_TYPE_TITLE_KillAllEnemies": "Grand nettoyage",
        "TOP_N_STREAK": "{0} premiers",
        "BOTTOM_N_STREAK": "{0} derniers",
        "TOURNAMENT_BUTTON_TITLE": "Tournoi",
        "TOURNAMENT_BUTTON_DESC": "Affrontez vos rivaux pour le meilleur score",
        "TOURNAMENT_NEEDS_SERVER": "Les tournois demandent un serveur de jeu",
        "TOURNAMENT_BUTTON_NoTournament": "Prochain tournoi dans",
        "TOURNAMENT_BUTTON_NotRegistered": "Ouvert : jouez pour entrer",
        "TOURNAMENT_BUTTON_Waiting": "En attente de joueurs",
        "TOURNAMENT_BUTTON_Ongoing": "Fin dans",
        "TOURNAMENT_BUTTON_Finalizing": "Décompte des scores",
        "TOURNAMENT_BUTTON_Finalized": "Récompenses à réclamer !",
        "TOURNAMENT_STATUS_NoTournament": "Prochain tournoi dans {0}",
        "TOURNAMENT_STATUS_NotRegistered": "Entrez avant {0}",
        "TOURNAMENT_STATUS_Waiting": "En attente de joueurs",
        "TOURNAMENT_STATUS_Ongoing": "Fin dans {0}",
        "TOURNAMENT_STATUS_Finalizing": "Décompte des scores{0}Résultat dans {1}",
        "TOURNAMENT_STATUS_Finalized": "Terminé : réclamez vos récompenses",
        "TOURNAMENT_TYPE_DESC_Survival": "Survivez le plus de tours possible",
        "TOURNAMENT_TYPE_DESC_KillEnemy": "Chassez l'ennemi désigné pour des points en plus",
        "TOURNAMENT_TYPE_DESC_KillAllEnemies": "Chaque ennemi détruit rapporte",
        "TOURNAMENT_TAB_LEADERBOARD": "Classement",
        "TOURNAMENT_FREE_ATTEMPTS": "Jouer ({0} gratuit)",
        "TOURNAMENT_CLAIM_FINALIZING_TITLE": "Pas encore",
        "TOURNAMENT_CLAIM_FINALIZING_DESC": "Les scores sont en cours de décompte. Revenez quand le tournoi sera terminé.",
        "TOURNAMENTS_LOCKED_TITLE": "Tournois verrouillés",
        "TOURNAMENTS_LOCKED_DESC": "Les tournois ouvrent au niveau {0}.",
        "TOURNAMENT_INFO_TITLE": "Règles du tournoi",
        "TOURNAMENT_INFO_SCORING_BODY": "Plateau nettoyé : {0} points\n{1}Tous les {2} ennemis détruits en un tour multiplient le score par {3} ; {4} par {5}.{6}",
        "TOURNAMENT_INFO_SURVIVING_TURN_POINTS": "Chaque tour survécu : {0} points",
        "TOURNAMENT_INFO_DESTROYING_ENEMY": "Chaque {0} détruit rapporte {1} fois ses points.",
        "TOURNAMENT_INFO_SCHEDULE_BODY": "Les tournois commencent le {0}.",
        "TOURNAMENT_RESULT_TITLE": "Résultats du tournoi",
        "TOURNAMENT_RESULT_POINTS": "Points de palier : {0} à {1} ({2})",
        "RANK": "Rang {0}",
        "Day_0": "lundi",
        "Day_1": "mardi",
        "Day_2": "mercredi",
        "Day_3": "jeudi",
        "Day_4": "vendredi",
        "Day_5": "samedi",
        "Day_6": "dimanche",
    },
}

# Every line of the generated block ends with a comma (the document's last line is never ours);
# a line of one of these keys is ours and is rewritten on every run.
_OUR_KEY = re.compile(r'^\s*"(%s)":' % "|".join(re.escape(key) for key in TEXTS["English"]))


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
