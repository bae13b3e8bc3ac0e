#pragma once
// The templates of the item, inventory and rune panels and their rows.

/// Registers every one of them. Once at start-up.
void RegisterHeroItemTemplates();
