#!/usr/bin/env python3
"""Plays every skill of the assignable pools (data/Documents/Heroes.json's holders) once in a
headless seeded battle, on a carrier hero beside its own skills (`--team HERO:KEY`), and fails,
naming the skill, where

- the battle does not end with status 0 and an end line within its wall-time limit, or
- the battle asked for an effect template that is not registered (the log's "No template
  registered at" line: the effect would never show), or
- the skill never fired: an active one was never used (the carrier's skill uses are no more
  than in the same battle without it), a passive one left the battle exactly as it is without
  it (the seeded battle plays the same shots, so a passive that acts changes the end line).

Without --only it also plays each hero alone, whose own active skill must be used.

Every pool skill plays again with each of the starting charges of CHARGES (--mana), which a
player reaches by the turns' mana: its battle must still end with status 0 and an end line (a
skill that hangs its battle at a charge a player reaches is a fault), whether it fires or not.

    tools/skillplay.py [-j JOBS] [--stage ID] [--seed N] [--limit SECONDS] [--only KEY,...] BUILD_DIR

An active skill's carrier, Hero16, has an active skill of its own that only a fallen hero opens,
so the pool's skill is the one the autoplay can use while the team stands; a passive skill's,
Hero06, lands critical hits often enough for the critical passives to show.

A skill that acts only on what another skill, hero or stage brings (a partner skill on cooldown,
a shot buff, mana beyond the starting three, enemies hard enough that a stronger hit shows) plays
in the team, on the stage and with the starting mana (`--mana`) or ball durability
(`--ball-durability`) that PLAYS names, and is compared with that same battle without it. A hero whose own skill a hero alone cannot show plays in the
battle that HERO_PLAYS names.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")
CARRIERS = {"Active": "Hero16", "Passive": "Hero06"}
POOLS = {"AssignableActiveSkillsHolder": "Active", "AssignablePassiveSkillsHolder": "Passive"}
MISSING_TEMPLATE = re.compile(r"No template registered at '([^']*)'")


class Play:
    """Where a skill shows: `team` is the --team value without the skill (the skill joins its
    first hero), `stage` a stage other than the default, `mana` the team's starting charge
    (--mana) in place of the usual 3, `durability` every ball's durability (--ball-durability)
    in place of its hero's 60. A skill played beside a partner is judged by the end line,
    since the partner's uses count with its own. `unmet` says why no battle can show the skill:
    it still plays, and its battle must end cleanly."""

    def __init__(self, team=None, stage=None, mana=None, durability=None, unmet=None):
        self.team = team
        self.stage = stage
        self.mana = mana
        self.durability = durability
        self.unmet = unmet

    def options(self):
        """The battle's developer options beyond the team and the stage, as a tuple."""
        return (("--mana", str(self.mana)) if self.mana is not None else ()) + \
            (("--ball-durability", str(self.durability)) if self.durability is not None else ())


# The skills whose condition the default battle never meets, each with what meets it.
PLAYS = {
    # Enemies tough enough that a stronger or more frequent hit, or a low-health hero, shows.
    "Assignable_CritRate": Play(stage="Area04Stage09"),
    "Assignable_UndyingResolve": Play(stage="Area04Stage09"),
    "Assignable_WeakenedSpirit": Play(stage="Area04Stage09"),
    "Assignable_EasyPrey": Play(stage="Area04Stage09"),
    "Assignable_LuckyQuiver": Play(stage="Area04Stage09"),
    # A hero that blocks, and draws the attacks on its neighbours.
    "Assignable_BlockRate": Play(team="Hero10", stage="Area04Stage09"),
    "Assignable_DwarvenDefender": Play(team="Hero10", stage="Area04Stage09"),
    # Guards a hero that uses a skill: the owner's own skill costs 4 and never opens.
    "Assignable_WizardsGuard": Play(team="Hero15,Hero06", stage="Area02Stage09"),
    "Assignable_FortifySpirits": Play(stage="Area04Stage05"),
    # Pawn pairs weak enough for a level-1 skill's destroy damage.
    "Assignable_Fortify": Play(team="Hero16", stage="Area00Heroic04"),
    # Hero02's one-charge aimer skill: an aimer buff for the buff-triggered passives, a skill on
    # cooldown for the cooldown potion, a second skill in the turn for the spell chain.
    "Assignable_Comet": Play(team="Hero02"),
    "Assignable_LightningConductor": Play(team="Hero02"),
    "Assignable_BonusRows": Play(team="Hero02"),
    "Assignable_CooldownPotion": Play(team="Hero02"),
    "Assignable_SpellChain": Play(team="Hero02:Assignable_SnakeOilPotion"),
    "Assignable_PurePotions": Play(team="Hero02:Assignable_MasterMixer"),
    # Mining charges, walking bombers, a push.
    "Assignable_Stacks": Play(team="Hero07"),
    "Assignable_ChainReaction": Play(stage="Area01Stage05"),
    "Assignable_EnemyMovementPenalty": Play(team="Hero04"),
    # Five balls, for the hits a turn it counts.
    "Assignable_ElfBounce": Play(team="Hero13"),
    # Mana beyond the usual start of 3, which seeded battles seldom refill: skills that cost 4,
    # a charge that overflows from 5, a limited skill's uses spent (Hero12's two potions).
    "Assignable_StompTotem": Play(mana=10),
    "Assignable_IronDwarf": Play(mana=10),
    "Assignable_ManaOverflow": Play(mana=10),
    "Assignable_MaxUses": Play(team="Hero12", mana=10),
    # A hero hurt: a tournament tier's enemies, above a developer battle's level 1, hit hard
    # enough for a partner's heal and for the owner's cooldowns that low health shortens.
    "Assignable_EssenceTransfer": Play(team="Hero16,Hero01", stage="Tournament00Tier03", mana=10),
    "Assignable_VengefulSpirit": Play(stage="Tournament01Tier02", mana=10),
    "Assignable_BlindRage": Play(stage="Tournament01Tier02", mana=10),
    # A kill of the owner's own assassination skill.
    "Assignable_IceShards": Play(team="Hero06:Assignable_Assassinate", mana=10),
    # Balls that break on their durability: a ball has 60 and loses one an enemy hit, some
    # seven hits a shot, so none wears out in a shipped battle.
    "Assignable_CloneError": Play(durability=3),
    "Assignable_Recycle": Play(durability=3),
}
# The starting charges every pool skill also plays with: one more than a dear skill's cost, and
# the level-1 bar full.
CHARGES = (5, 10)

for totem in ("", "Lightning", "Stomp", "WindFury", "Grounding"):
    for crate in ("", "Crate") if totem else ("",):
        PLAYS["Assignable_Spawn%sTotem%s" % (totem, crate)] = Play(team="Hero02")


# The heroes' own active skills that no battle can show, each with why: none, since --mana and
# HERO_PLAYS reach them all.
HERO_UNMET = {}

# The heroes' own active skills that a hero alone on the default stage with the usual start
# cannot show, each with the battle that shows it.
HERO_PLAYS = {
    "Hero15": Play(mana=10),
    # A fallen partner to bring back.
    "Hero16": Play(team="Hero16,Hero01", stage="Tournament00Tier03", mana=10),
}


def heroes():
    """The id of every hero of the data set, in order."""
    with open(os.path.join(DOCUMENTS, "Heroes.json"), encoding="utf-8") as f:
        return sorted(key for key in json.load(f) if key.startswith("Hero") and key[4:].isdigit())


def pool_skills():
    """(key, "Active" or "Passive") of every pool skill, in pool order."""
    with open(os.path.join(DOCUMENTS, "Heroes.json"), encoding="utf-8") as f:
        heroes = json.load(f)
    return [(key, kind) for holder, kind in POOLS.items() for key in heroes[holder]["Skills"]]


def play(binary, stage, seed, limit, team, options=()):
    """The end line as a dictionary, or a string saying what went wrong (a template asked for and
    not registered among it)."""
    folder = tempfile.mkdtemp(prefix="skillplay-")
    command = [binary, "--headless", "--accept-privacy", "--data-dir", folder, "--battle", stage, "--autoplay",
               "--seed", str(seed), "--team", team] + list(options)
    try:
        done = subprocess.run(command,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=limit, text=True,
                              errors="replace")
    except subprocess.TimeoutExpired:
        return "no end within %d s" % limit
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    missing = sorted(set(MISSING_TEMPLATE.findall(done.stderr)))
    if missing:
        return "no template registered at " + ", ".join(missing)
    if done.returncode != 0:
        return "status %d" % done.returncode
    ends = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if not ends:
        return "no end line"
    try:
        return json.loads(ends[-1])
    except ValueError:
        return "an end line that is no JSON: " + ends[-1]


def setting(key, kind, default_stage):
    """(team without the skill, stage, developer options) of the skill's battle."""
    play = PLAYS.get(key, Play())
    return play.team or CARRIERS[kind], play.stage or default_stage, play.options()


def hero_setting(hero, default_stage):
    """(team, stage, developer options) of the battle that shows the hero's own skill."""
    play = HERO_PLAYS.get(hero, Play())
    return play.team or hero, play.stage or default_stage, play.options()


def with_skill(team, key):
    """`team` with the pool skill `key` on its first hero."""
    first, _, others = team.partition(",")
    return first + ":" + key + ("," + others if others else "")


def with_charge(options, charge):
    """A battle's developer options with the starting charge `charge` in place of its own."""
    pairs = [options[i:i + 2] for i in range(0, len(options), 2) if options[i] != "--mana"]
    return tuple(word for pair in pairs for word in pair) + ("--mana", str(charge))


def with_options(options):
    """A battle's developer options as its report says them."""
    return "".join(", " + " ".join(options[i:i + 2]) for i in range(0, len(options), 2))


def uses(end):
    return end["metrics"]["heroes"][0]["total_skill_use_count"]


def fault(key, kind, end, baseline):
    """What is wrong with the skill's battle, or None."""
    if isinstance(end, str):
        return end
    play = PLAYS.get(key, Play())
    if play.unmet:
        return None
    if play.team:
        kind = "Passive"
    if kind == "Active" and uses(end) <= uses(baseline):
        return "never used (%d skill uses, %d without it)" % (uses(end), uses(baseline))
    if kind == "Passive" and end == baseline:
        return "the battle ends as it does without it"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--stage", default="Area02Stage05")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--limit", type=int, default=60, help="wall seconds a battle may take")
    parser.add_argument("--only", default="", help="pool keys to play, comma-separated (default: every one)")
    args = parser.parse_args()
    binary = os.path.join(args.build, "brackenfall")
    if not os.access(binary, os.X_OK):
        sys.exit("skillplay: no game binary at %s" % binary)
    skills = pool_skills()
    if args.only:
        wanted = args.only.split(",")
        unknown = sorted(set(wanted) - {key for key, kind in skills})
        if unknown:
            sys.exit("skillplay: no pool skill " + ", ".join(unknown))
        skills = [(key, kind) for key, kind in skills if key in wanted]
    settings = {key: setting(key, kind, args.stage) for key, kind in skills}
    stale = sorted(set(PLAYS) - {key for key, kind in pool_skills()}) + \
        sorted((set(HERO_UNMET) | set(HERO_PLAYS)) - set(heroes()))
    if stale:
        sys.exit("skillplay: PLAYS or HERO_UNMET names what the data set no longer holds: " + ", ".join(stale))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        plain = sorted(set(settings.values()))
        baselines = dict(zip(plain, pool.map(lambda tsm: play(binary, tsm[1], args.seed, args.limit, tsm[0], tsm[2]),
                                             plain)))
    for (team, stage, options), end in baselines.items():
        if isinstance(end, str):
            sys.exit("skillplay: %s alone on %s seed %d%s: %s" % (team, stage, args.seed, with_options(options), end))

    def battle(skill):
        team, stage, options = settings[skill[0]]
        return play(binary, stage, args.seed, args.limit, with_skill(team, skill[0]), options)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        ends = pool.map(battle, skills)
        faults = ["%s (%s) with %s, %s seed %d%s: %s" % (key, kind, settings[key][0], settings[key][1], args.seed,
                                                        with_options(settings[key][2]), problem)
                  for (key, kind), end in zip(skills, ends)
                  if (problem := fault(key, kind, end, baselines[settings[key]]))]

    def charged(skill_charge):
        (key, kind), charge = skill_charge
        team, stage, options = settings[key]
        return play(binary, stage, args.seed, args.limit, with_skill(team, key), with_charge(options, charge))

    charge_faults = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = [(skill, charge) for skill in skills for charge in CHARGES]
        for ((key, kind), charge), end in zip(runs, pool.map(charged, runs)):
            if isinstance(end, str):
                team, stage, options = settings[key]
                charge_faults.append("%s (%s) with %s, %s seed %d%s: %s" % (key, kind, team, stage, args.seed,
                                                                    with_options(with_charge(options, charge)), end))
    hero_faults = []
    if not args.only:
        # The heroes' own actives: each hero, alone or in its HERO_PLAYS battle, uses its skill
        # at least once.
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            own = sorted(set(heroes()) - set(HERO_UNMET))
            shown = {hero: hero_setting(hero, args.stage) for hero in own}
            ends = pool.map(lambda hero: play(binary, shown[hero][1], args.seed, args.limit, shown[hero][0],
                                              shown[hero][2]), own)
            for hero, end in zip(own, ends):
                problem = end if isinstance(end, str) else None if uses(end) > 0 else "its own active skill never used"
                if problem:
                    team, stage, options = shown[hero]
                    hero_faults.append("%s as %s, %s seed %d%s: %s" % (hero, team, stage, args.seed, with_options(options),
                                                                       problem))
        for hero, why in HERO_UNMET.items():
            print("%s's own active skill not shown: %s" % (hero, why))
    unmet = [(key, kind) for key, kind in skills if PLAYS.get(key, Play()).unmet]
    for key, kind in unmet:
        print("%s (%s) not shown: %s" % (key, kind, PLAYS[key].unmet))
    for line in faults + charge_faults + hero_faults:
        print(line)
    print("skillplay: %d of %d pool skills fired, %d played without a condition to show them" %
          (len(skills) - len(faults) - len(unmet), len(skills), len(unmet)))
    return 1 if faults or charge_faults or hero_faults else 0


if __name__ == "__main__":
    sys.exit(main())
