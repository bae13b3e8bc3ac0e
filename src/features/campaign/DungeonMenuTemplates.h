#pragma once
// The templates of the tower screens: the towers' entry of the Event tab, the tower sub-menu
// (one tower per dungeon of "DungeonsClient", made when the sub-menu is first opened), its
// ladder row and the attempt reset panel.

/// Registers them. Once at start-up.
void RegisterDungeonMenuTemplates();
