#pragma once
// The tag vocabularies of heroes, enemies and targeting, and the enemy base types with their
// own classes. Each value equals its name, so design data and code spell them alike.

#include <string_view>

#define ZV_TAG(Name) static constexpr std::string_view Name = #Name

/// Tags of heroes (the "Tags" column of the hero design data).
struct HeroTags {
    ZV_TAG(Arrow);
    ZV_TAG(Axe);
    ZV_TAG(Beast);
    ZV_TAG(Book);
    ZV_TAG(Brute);
    ZV_TAG(Club);
    ZV_TAG(Dagger);
    ZV_TAG(Dwarf);
    ZV_TAG(Elf);
    ZV_TAG(Fist);
    ZV_TAG(Human);
    ZV_TAG(Knight);
    ZV_TAG(Magic);
    ZV_TAG(Priest);
    ZV_TAG(Ranger);
    ZV_TAG(Robot);
    ZV_TAG(Rogue);
    ZV_TAG(Staff);
    ZV_TAG(Sword);
    ZV_TAG(Tech);
    ZV_TAG(Undead);
    ZV_TAG(Wand);
    ZV_TAG(Accurate);
    ZV_TAG(Reckless);
};

/// Tags of enemies and other board objects.
struct EnemyTags {
    ZV_TAG(Crate);
    ZV_TAG(Scenery);
    ZV_TAG(Shielded);
    ZV_TAG(Boss);
    ZV_TAG(Elite);
    ZV_TAG(LightPawn);
    ZV_TAG(HeavyPawn);
    ZV_TAG(SuperHeavyPawn);
    ZV_TAG(Pawn);
    ZV_TAG(Linker);
    ZV_TAG(Linked);
    ZV_TAG(NoSelfDestruct);
    ZV_TAG(ImmuneAll);
    ZV_TAG(ImmuneBalls);
    ZV_TAG(ImmuneStatusEffects);
    ZV_TAG(Intangible);
    ZV_TAG(Transforming);
    ZV_TAG(Ranged);
    ZV_TAG(Melee);
    ZV_TAG(Enemy);
    ZV_TAG(NonEssential);
    ZV_TAG(Skeleton);
    ZV_TAG(Totem);
    ZV_TAG(Support);
    ZV_TAG(Healer);
    ZV_TAG(Wood);
    ZV_TAG(Rock);
    ZV_TAG(Steel);
};

/// Tags that target queries filter on.
struct TargetTags {
    ZV_TAG(Untargetable);
    ZV_TAG(FrontBlocker);
    ZV_TAG(Ranged);
    ZV_TAG(Melee);
};

/// Enemy base types that have a class of their own.
struct EnemyBaseTypes {
    ZV_TAG(Absorber);
    ZV_TAG(Dummy);
    ZV_TAG(Transformer);
};

#undef ZV_TAG
