#!/usr/bin/env python3
"""Writes the generalized events' design documents into data/Documents from the tables below:

- "GeneralizedEventsInfo": each event's unlock level, menu priority, preview, start and end
  dates, kind, energy pool and banner address;
- "GeneralizedEventsClient": each event's chapters (requirements, hero caps, art addresses) and
  their ladders of stages (the board played, enemy level, energy, first-clear, farm and limited
  rewards, bonus stages, the lent hero);
- the events' titles, descriptions and chapter texts, English and French, as one block at the
  top of data/Documents/LocalizationInfo_English.json and LocalizationInfo_French.json (the
  block is replaced on every run, the other lines are left as they are).

Two kinds of event: the legendary-hero trials, running for years from 2026-01-01 so a player
always has one, and the winter festival, one event id per year, from mid-December to
mid-January after a week of preview; every year's festival has the same chapters.

Run it from anywhere: python3 tools/eventgen/generate.py. The same tables give the same
documents, byte for byte.
"""

import json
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

# ---- events ---------------------------------------------------------------------------------

LEGENDARY_ID = "legendary_archmage_trials"
LEGENDARY_HERO = "Hero15"  # the Archmage: lent on some stages, its shards are the limited reward
FESTIVAL_HERO = "Hero11"   # the Totemist, the festival's guest
FESTIVAL_YEARS = range(2026, 2031)


def festival_id(year):
    return "winter_festival_%d" % year


def date(year, month, day):
    return "%04d-%02d-%02dT00:00:00Z" % (year, month, day)


def events_info():
    info = {LEGENDARY_ID: {
        "UnlockLevel": 4,
        "EventPriority": 2,
        "EventPreviewDate": date(2025, 12, 25),
        "EventStartDate": date(2026, 1, 1),
        "EventEndDate": date(2036, 1, 1),
        "EventType": "LegendaryHeroEvent",
        "EventEnergyType": "legendary_hero_event_energy",
        "EventBannerUrl": "",
    }}
    for year in FESTIVAL_YEARS:
        info[festival_id(year)] = {
            "UnlockLevel": 5,
            "EventPriority": 1,
            "EventPreviewDate": date(year, 12, 8),
            "EventStartDate": date(year, 12, 15),
            "EventEndDate": date(year + 1, 1, 15),
            "EventType": "HolidayEvent",
            "EventEnergyType": "holiday_event_energy",
            "EventBannerUrl": "",
        }
    return info


# ---- chapters -------------------------------------------------------------------------------

# A stage row: (board design, enemy base level, energy, bonus stage, lent hero or None). The
# theme, castle, enemy icon and star offsets are the board's own, read from the campaign.
LEGENDARY_CHAPTERS = [
    dict(id="archmage_1", caps=(20, 3, 1, 3, 3, 2), stages=[
        ("Area00Stage03", 3, 3, False, None),
        ("Area00Stage05", 4, 3, False, LEGENDARY_HERO),
        ("Area00Stage06", 5, 2, True, None),
        ("Area00Stage07", 5, 3, False, None),
        ("Area00Stage08", 6, 3, False, None),
    ]),
    dict(id="archmage_2", caps=(30, 4, 2, 4, 4, 3), stages=[
        ("Area01Stage01", 7, 3, False, None),
        ("Area01Stage02", 8, 3, False, None),
        ("Area01Stage04", 9, 3, False, None),
        ("Area01Stage06", 9, 2, True, None),
        ("Area01Stage07", 10, 3, False, None),
        ("Area01Stage09", 11, 4, False, None),
    ]),
    dict(id="archmage_3", caps=(40, 5, 3, 5, 5, 4), tag=("Magic", 1), stages=[
        ("Area00Heroic02", 12, 4, False, None),
        ("Area00Heroic04", 13, 4, False, None),
        ("Area00Heroic05", 14, 4, False, LEGENDARY_HERO),
        ("Area00Heroic07", 14, 2, True, None),
        ("Area00Heroic08", 15, 4, False, None),
        ("Area00Heroic09", 16, 4, False, None),
    ]),
    dict(id="archmage_4", caps=(60, 7, 5, 5, 5, 5), stars=2, stages=[
        ("Area02Stage00", 18, 4, False, None),
        ("Area02Stage01", 19, 4, False, None),
        ("Area02Stage03", 20, 4, False, None),
        ("Area02Stage05", 22, 4, False, None),
        ("Area02Stage06", 22, 2, True, None),
        ("Area02Stage07", 24, 5, False, None),
        ("Area02Stage09", 26, 5, False, None),
    ]),
]

FESTIVAL_CHAPTERS = [
    dict(id="festival_1", caps=(20, 3, 1, 3, 3, 2), stages=[
        ("Area00Stage04", 3, 3, False, None),
        ("Area00Stage06", 4, 3, False, None),
        ("Area00Stage02", 4, 2, True, None),
        ("Area00Stage08", 5, 3, False, FESTIVAL_HERO),
        ("Area00Stage09", 6, 3, False, None),
    ]),
    dict(id="festival_2", caps=(30, 4, 2, 4, 4, 3), tag=("Human", 2), stages=[
        ("Area03Stage00", 8, 3, False, None),
        ("Area03Stage01", 9, 3, False, None),
        ("Area03Stage02", 10, 3, False, None),
        ("Area03Stage03", 10, 2, True, None),
        ("Area03Stage04", 12, 4, False, None),
    ]),
    dict(id="festival_3", caps=(45, 5, 3, 5, 5, 4), stars=2, stages=[
        ("Area03Stage05", 14, 4, False, None),
        ("Area03Stage06", 15, 4, False, None),
        ("Area03Heroic03", 16, 2, True, None),
        ("Area03Stage07", 17, 4, False, None),
        ("Area03Stage08", 18, 4, False, FESTIVAL_HERO),
        ("Area03Stage09", 20, 5, False, None),
    ]),
]

CAP_KEYS = ("HeroLevelMax", "HeroStarsMax", "RuneRankMax", "ActiveSkillLevelMax", "PassiveSkillLevelMax",
            "LeaderSkillLevelMax")


# ---- rewards --------------------------------------------------------------------------------

def legendary_rewards(chapter, step, bonus):
    gold = 140 + 45 * chapter + 15 * step
    first = {"SoftCurrency": gold * 4, "PlayerExperience": 10 + 2 * chapter, "HeroExperience": 60 + 25 * chapter}
    if bonus:
        first["HardCurrency"] = 15 + 5 * chapter
        limited = {}
    else:
        first["HeroShards"] = {LEGENDARY_HERO: 3}
        limited = {"HeroShards": {LEGENDARY_HERO: {"Amount": 2, "Max": 8 + 2 * chapter}}}
    farm = {"SoftCurrency": gold // 2, "PlayerExperience": 3 + chapter, "HeroExperience": 20 + 8 * chapter}
    return first, farm, limited


def festival_rewards(chapter, step, bonus):
    gold = 160 + 50 * chapter + 20 * step
    first = {"SoftCurrency": gold * 4, "PlayerExperience": 10 + 2 * chapter, "HeroExperience": 60 + 25 * chapter}
    if bonus:
        first["Potion"] = {"ExperiencePotionTiny": 2 + chapter}
        limited = {}
    else:
        first["HardCurrency"] = 10
        limited = {"HardCurrency": {"Amount": 4 + chapter, "Max": 20 + 5 * chapter}}
    farm = {"SoftCurrency": gold // 2, "PlayerExperience": 3 + chapter, "HeroExperience": 20 + 8 * chapter}
    return first, farm, limited


def campaign_boards():
    """The campaign's stage rows by board design: theme, castle, enemy icon, star offsets."""
    with open(os.path.join(DOCUMENTS, "MainCampaignClient.json"), encoding="utf-8") as f:
        areas = json.load(f)
    return {stage["StageID"]: stage for area in areas for difficulty in area["Difficulties"] for stage in difficulty}


def chapters(table, rewards, boards):
    out = []
    for c, spec in enumerate(table):
        stages = []
        regular = 0
        for board, level, energy, bonus, hero in spec["stages"]:
            row = boards[board]
            first, farm, limited = rewards(c, regular, bonus)
            regular += 0 if bonus else 1
            stage = {
                "StageID": board,
                "BaseLevel": level,
                "MainTheme": row["MainTheme"],
                "CastleTheme": row["CastleTheme"],
                "Energy": energy,
                "EnemyIcon": row["EnemyIcon"],
                "Stars3Offset": row["Stars3Offset"],
                "Stars2Offset": row["Stars2Offset"],
                "FirstTimeRewards": first,
                "Rewards": farm,
            }
            if bonus:
                stage["BonusStage"] = True
            if hero:
                stage["SpecialHero"] = hero
            if limited:
                stage["LimitedRewards"] = limited
            stages.append(stage)
        chapter = {"ChapterID": spec["id"], "ChapterBannerURL": "", "ChapterTextBorderURL": ""}
        if spec.get("stars"):
            chapter["HeroStarsMin"] = spec["stars"]
        if spec.get("tag"):
            chapter["HeroTag"], chapter["HeroRequirement"] = spec["tag"]
        chapter.update(zip(CAP_KEYS, spec["caps"]))
        chapter["Stages"] = stages
        out.append(chapter)
    return out


def events_client(boards):
    client = {LEGENDARY_ID: chapters(LEGENDARY_CHAPTERS, legendary_rewards, boards)}
    festival = chapters(FESTIVAL_CHAPTERS, festival_rewards, boards)
    for year in FESTIVAL_YEARS:
        client[festival_id(year)] = festival
    return client


# ---- texts ----------------------------------------------------------------------------------

# (English, French) per text.
LEGENDARY_TEXTS = {
    "title": ("Trials of the Archmage", "Les Épreuves de l'Archimage"),
    "desc": ("Earn the Archmage's trust: every victory grants Archmage shards while the trials last.",
             "Gagnez la confiance de l'Archimage : chaque victoire offre des fragments d'Archimage tant que durent les épreuves."),
    "chapters": [
        (("The Dusty Library", "La Bibliothèque poussiéreuse"),
         ("Goblins have broken into the Archmage's library. Drive them out before they chew the scrolls.",
          "Des gobelins ont envahi la bibliothèque de l'Archimage. Chassez-les avant qu'ils ne rongent les parchemins.")),
        (("The Hollow Grove", "Le Bosquet creux"),
         ("The dead stir among the old oaks where the Archmage once studied. Lay them to rest.",
          "Les morts s'agitent parmi les vieux chênes où l'Archimage étudiait jadis. Rendez-les au repos.")),
        (("The Runed Stair", "L'Escalier runique"),
         ("Only those who carry magic may climb the runed stair. Bring a spellcaster.",
          "Seuls ceux qui portent la magie peuvent gravir l'escalier runique. Emmenez un lanceur de sorts.")),
        (("The Sunken Observatory", "L'Observatoire englouti"),
         ("The final trial waits beneath the dunes. Only seasoned heroes of two stars may enter.",
          "L'ultime épreuve attend sous les dunes. Seuls les héros aguerris de deux étoiles peuvent entrer.")),
    ],
}

FESTIVAL_TEXTS = {
    "title": ("Frostlight Festival {year}", "Fête de Givrelune {year}"),
    "desc": ("Light the lanterns of the winter festival and collect diamonds before the thaw.",
             "Allumez les lanternes de la fête d'hiver et récoltez des diamants avant le dégel."),
    "chapters": [
        (("Lantern Lane", "L'Allée des lanternes"),
         ("Mischief-makers are snuffing the festival lanterns. Chase them down the lane.",
          "Des farceurs éteignent les lanternes de la fête. Poursuivez-les le long de l'allée.")),
        (("The Frozen Orchard", "Le Verger gelé"),
         ("The orchard keepers ask for townsfolk: bring two human heroes to break the frost.",
          "Les gardiens du verger réclament des gens du bourg : emmenez deux héros humains pour briser le givre.")),
        (("The Midwinter Summit", "Le Sommet de la mi-hiver"),
         ("Carry the last flame to the summit. The climb is for heroes of two stars or more.",
          "Portez la dernière flamme au sommet. L'ascension est réservée aux héros de deux étoiles ou plus.")),
    ],
}


def event_texts(event_id, texts, language, year=None):
    pick = 0 if language == "English" else 1
    lines = {
        "GENERALIZED_EVENT_TITLE_" + event_id: texts["title"][pick].replace("{year}", str(year)),
        "GENERALIZED_EVENT_DESC_" + event_id: texts["desc"][pick],
    }
    for number, (title, desc) in enumerate(texts["chapters"], start=1):
        lines["GENERALIZED_EVENT_CHAPTER_TITLE_%s_%d" % (event_id, number)] = title[pick]
        lines["GENERALIZED_EVENT_CHAPTER_DESC_%s_%d" % (event_id, number)] = desc[pick]
    return lines


def all_texts(language):
    lines = event_texts(LEGENDARY_ID, LEGENDARY_TEXTS, language)
    for year in FESTIVAL_YEARS:
        lines.update(event_texts(festival_id(year), FESTIVAL_TEXTS, language, year))
    return lines


# The generated block sits right after the document's opening brace, so each of its lines
# ends with a comma; a line of an event text key is ours and is rewritten on every run.
_OUR_KEY = re.compile(r'^\s*"GENERALIZED_EVENT_(TITLE|DESC|CHAPTER_TITLE|CHAPTER_DESC)_(%s|winter_festival_\d{4})(_\d+)?":'
                      % re.escape(LEGENDARY_ID))


def write_texts(language):
    write_text_block(os.path.join(DOCUMENTS, "LocalizationInfo_%s.json" % language), _OUR_KEY, all_texts(language))


# ---- checks and writing ---------------------------------------------------------------------

def check(client, boards):
    with open(os.path.join(DOCUMENTS, "Stages.json"), encoding="utf-8") as f:
        designs = json.load(f)
    with open(os.path.join(DOCUMENTS, "Heroes.json"), encoding="utf-8") as f:
        heroes = json.load(f)
    for table in (LEGENDARY_CHAPTERS, FESTIVAL_CHAPTERS):
        assert len(table) >= 3
        for spec in table:
            assert 4 <= len(spec["stages"]) <= 8, spec["id"]
            assert any(bonus for _, _, _, bonus, _ in spec["stages"]), spec["id"] + " has no bonus stage"
            for board, _, energy, _, hero in spec["stages"]:
                assert board in designs and board in boards, "no board for " + board
                assert energy > 0
                assert hero is None or hero in heroes
            if spec.get("tag"):
                assert any(spec["tag"][0] in h.get("Tags", []) for h in heroes.values() if isinstance(h, dict))
        assert any(spec.get("tag") or spec.get("stars") for spec in table[1:])
        assert any(hero for spec in table for *_, hero in spec["stages"])
    assert set(client) == set(events_info())
    for language in ("English", "French"):
        assert set(all_texts(language)) == set(all_texts("English"))


def write(name, value):
    with open(os.path.join(DOCUMENTS, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dumps(value))


def main():
    boards = campaign_boards()
    client = events_client(boards)
    check(client, boards)
    write("GeneralizedEventsInfo", events_info())
    write("GeneralizedEventsClient", client)
    for language in ("English", "French"):
        write_texts(language)


if __name__ == "__main__":
    main()
