#pragma once
// How a rune's information panel offers the rune: both off by default.

struct RuneInfoPanelOptions {
    /// Inside a guild the find button stays hidden; outside one it always shows.
    bool forceHideFindButton = false;
    /// The reward finder it opens farms on past the count the rune needs.
    bool shouldFarmIndefinitely = false;
};
