#!/usr/bin/env python3
"""Writes the lines of the menu tutorials of the heroes' unlocks, the game modes, guilds, the
gauntlet and tournaments (the guide's "TUTORIAL_" lines and their alerts' texts), English and
French, as one block of their own in data/Documents/LocalizationInfo_English.json and
LocalizationInfo_French.json: the block is replaced on every run, the other lines are left as
they are. "{0}" is filled in by the game (a hero's name, a tournament's days).

Run it from anywhere: python3 tools/tutorialgen/menulines.py. The same tables give the same
documents, byte for byte.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "campaigngen"))
sys.dont_write_bytecode = True

from textblock import write_text_block  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")

TEXTS = {
    "English": {
        "TUTORIAL_UNLOCK_HERO02_1": "Good news! A new hero is ready to join you.",
        "TUTORIAL_UNLOCK_HERO02_2": "{0} has gathered every shard. Open the hero screen and call them in!",
        "TUTORIAL_UNLOCK_HERO02_3": "{0} now stands in your campaign team.",
        "TUTORIAL_UNLOCK_HERO02_4": "Let's see what {0} can do. Onwards to the next battle!",
        "TUTORIAL_HEROIC_INTRO_1": "You have cleared the first lands. Braver roads open before you.",
        "TUTORIAL_HEROIC_INTRO_2": "Tap the banner to switch the map to Heroic.",
        "HEROIC_TUTORIAL_TITLE": "Heroic Mode",
        "HEROIC_TUTORIAL_DESC": "Heroic stages hit harder and give richer rewards. Switch back to Normal with the same banner.",
        "TUTORIAL_DUNGEON_INTRO_1": "Psst! Up here! The towers have opened their gates.",
        "TUTORIAL_DUNGEON_INTRO_2": "Every tower opens on its own days. Find them in the Event tab.",
        "TUTORIAL_DUNGEON_INTRO_3": "Climb floor by floor: each one is tougher than the last.",
        "TUTORIAL_DUNGEON_INTRO_4": "Your attempts come back every day. Good luck up there!",
        "TUTORIAL_UNLOCK_GUILD_1_A": "You are strong enough to join a guild now.",
        "TUTORIAL_UNLOCK_GUILD_1_B": "You are strong enough to join a guild now. But first, what shall we call you?",
        "TUTORIAL_UNLOCK_GUILD_2": "A guild shares runes, chats and fights side by side.",
        "TUTORIAL_UNLOCK_GUILD_3": "Open the Guild tab to find one or found your own.",
        "GAUNTLET_TUTORIAL_1": "The gauntlet is open to you.",
        "GAUNTLET_TUTORIAL_2": "It is a long run over three tiers of maps. Find it in the Event tab.",
        "GAUNTLET_TUTORIAL_3": "Your heroes' health carries from one battle to the next, so choose your path well.",
        "GAUNTLET_TUTORIAL_POPUP_DESCRIPTION": "Pick a path across each map, win its battles and reach the tier's end for its chest.",
        "TUTORIAL_TOURNAMENT_PRE_GAME_1": "A tournament is on! It lasts {0}.",
        "TUTORIAL_TOURNAMENT_PRE_GAME_2": "Play its battle to enter and climb the leaderboard.",
        "TUTORIAL_TOURNAMENT_POST_GAME_1": "You are in the tournament! Your best score counts.",
        "TUTORIAL_TOURNAMENT_POST_GAME_2": "Come back before it ends to climb higher and win its prizes.",
    },
    "French": {
        "TUTORIAL_UNLOCK_HERO02_1": "Bonne nouvelle ! Un nouveau héros est prêt à te rejoindre.",
        "TUTORIAL_UNLOCK_HERO02_2": "{0} a réuni tous ses fragments. Ouvre l'écran des héros et appelle-le !",
        "TUTORIAL_UNLOCK_HERO02_3": "{0} fait maintenant partie de ton équipe de campagne.",
        "TUTORIAL_UNLOCK_HERO02_4": "Voyons ce que {0} sait faire. En route pour le prochain combat !",
        "TUTORIAL_HEROIC_INTRO_1": "Tu as libéré les premières terres. Des routes plus rudes s'ouvrent à toi.",
        "TUTORIAL_HEROIC_INTRO_2": "Touche la bannière pour passer la carte en mode Héroïque.",
        "HEROIC_TUTORIAL_TITLE": "Mode Héroïque",
        "HEROIC_TUTORIAL_DESC": "Les niveaux héroïques frappent plus fort et rapportent davantage. La même bannière ramène au mode Normal.",
        "TUTORIAL_DUNGEON_INTRO_1": "Psst ! Par ici ! Les tours ont ouvert leurs portes.",
        "TUTORIAL_DUNGEON_INTRO_2": "Chaque tour ouvre certains jours. Retrouve-les dans l'onglet Événements.",
        "TUTORIAL_DUNGEON_INTRO_3": "Monte étage par étage : chacun est plus coriace que le précédent.",
        "TUTORIAL_DUNGEON_INTRO_4": "Tes tentatives reviennent chaque jour. Bonne chance là-haut !",
        "TUTORIAL_UNLOCK_GUILD_1_A": "Te voilà assez fort pour rejoindre une guilde.",
        "TUTORIAL_UNLOCK_GUILD_1_B": "Te voilà assez fort pour rejoindre une guilde. Mais d'abord, comment t'appelles-tu ?",
        "TUTORIAL_UNLOCK_GUILD_2": "Une guilde partage ses runes, discute et combat côte à côte.",
        "TUTORIAL_UNLOCK_GUILD_3": "Ouvre l'onglet Guilde pour en trouver une ou fonder la tienne.",
        "GAUNTLET_TUTORIAL_1": "L'épreuve t'est ouverte.",
        "GAUNTLET_TUTORIAL_2": "C'est une longue course sur trois paliers de cartes. Retrouve-la dans l'onglet Événements.",
        "GAUNTLET_TUTORIAL_3": "La santé de tes héros passe d'un combat à l'autre : choisis bien ton chemin.",
        "GAUNTLET_TUTORIAL_POPUP_DESCRIPTION": "Choisis un chemin sur chaque carte, gagne ses combats et atteins la fin du palier pour son coffre.",
        "TUTORIAL_TOURNAMENT_PRE_GAME_1": "Un tournoi a lieu ! Il dure {0}.",
        "TUTORIAL_TOURNAMENT_PRE_GAME_2": "Joue son combat pour y entrer et grimper au classement.",
        "TUTORIAL_TOURNAMENT_POST_GAME_1": "Tu participes au tournoi ! Ton meilleur score compte.",
        "TUTORIAL_TOURNAMENT_POST_GAME_2": "Reviens avant la fin pour grimper plus haut et gagner ses prix.",
    },
}

_OUR_KEY = re.compile(r'^\s*"(%s)":' % "|".join(re.escape(key) for key in TEXTS["English"]))


def main():
    assert all(set(texts) == set(TEXTS["English"]) for texts in TEXTS.values()), "every language has every line"
    for language, texts in TEXTS.items():
        write_text_block(os.path.join(DOCUMENTS, "LocalizationInfo_%s.json" % language), _OUR_KEY, texts)


if __name__ == "__main__":
    main()
