"""The guide's lines of the menu and battle tutorials and the name entry's words, per language,
written as one block into data/Documents/LocalizationInfo_<Language>.json by generate.py.
Colour markers ({0} ... {1}) highlight the thing a line points at."""

TEXTS = {
    "English": {
        "TUTORIAL_INTRO_1": "Welcome to Brackenfall, traveller! The valley has waited a long time for a new commander.",
        "TUTORIAL_INTRO_1_ASKNAME": "Before we march, tell me: what do they call you?",
        "TUTORIAL_INTRO_2": "Goblins are pouring down from the hills. Our heroes are ready, they only need someone to lead them.",
        "TUTORIAL_INTRO_3": "Let's drive them back! Tap the {0}first stage{1} on the map.",
        "TUTORIAL_NAME_PANEL_TITLE": "Your name",
        "ENTER": "Enter",
        "TUTORIAL_ASSIGNABLE_SKILL_1": "You can now teach a hero an extra {0}active skill{1}! Tap the skill slot.",
        "TUTORIAL_ASSIGNABLE_SKILL_2": "Pick a skill from the list to place it in the slot.",
        "TUTORIAL_ASSIGNABLE_SKILL_3": "Well chosen! The hero fires it from the battle's skill bar, like its own.",
        "TUTORIAL_ASSIGNABLE_SKILL_4": "You can change the skill whenever you pick a team. Try a few!",
        "TUTORIAL_ASSIGNABLE_TRAIT_1": "Your hero can now carry an extra {0}trait{1}! Tap the trait slot.",
        "TUTORIAL_ASSIGNABLE_TRAIT_2": "A trait works on its own for the whole battle, no tap needed.",
        "TUTORIAL_ASSIGNABLE_TRAIT_3": "Pick a trait from the list to place it in the slot.",
        "TUTORIAL_ASSIGNABLE_TRAIT_4": "Splendid! Swap traits whenever a stage calls for another.",
    },
    "French": {
        "TUTORIAL_INTRO_1": "Bienvenue à Brackenfall, voyageur ! La vallée attend depuis longtemps un nouveau commandant.",
        "TUTORIAL_INTRO_1_ASKNAME": "Avant de partir, dis-moi : comment t'appelle-t-on ?",
        "TUTORIAL_INTRO_2": "Les gobelins descendent des collines. Nos héros sont prêts, il ne leur manque qu'un chef.",
        "TUTORIAL_INTRO_3": "Repoussons-les ! Touche la {0}première étape{1} sur la carte.",
        "TUTORIAL_NAME_PANEL_TITLE": "Ton nom",
        "ENTER": "Valider",
        "TUTORIAL_ASSIGNABLE_SKILL_1": "Tu peux maintenant apprendre à un héros une {0}compétence active{1} de plus ! Touche l'emplacement.",
        "TUTORIAL_ASSIGNABLE_SKILL_2": "Choisis une compétence dans la liste pour la placer dans l'emplacement.",
        "TUTORIAL_ASSIGNABLE_SKILL_3": "Bon choix ! Le héros la lance depuis la barre de compétences, comme la sienne.",
        "TUTORIAL_ASSIGNABLE_SKILL_4": "Tu peux changer de compétence chaque fois que tu formes une équipe. Essaie !",
        "TUTORIAL_ASSIGNABLE_TRAIT_1": "Ton héros peut maintenant porter un {0}trait{1} de plus ! Touche l'emplacement du trait.",
        "TUTORIAL_ASSIGNABLE_TRAIT_2": "Un trait agit tout seul pendant toute la bataille, sans rien toucher.",
        "TUTORIAL_ASSIGNABLE_TRAIT_3": "Choisis un trait dans la liste pour le placer dans l'emplacement.",
        "TUTORIAL_ASSIGNABLE_TRAIT_4": "Parfait ! Change de trait quand une étape en demande un autre.",
    },
}
