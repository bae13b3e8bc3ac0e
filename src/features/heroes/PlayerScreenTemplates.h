#pragma once
// The templates of the player's own screens: the icon picker, the profile, the practice panel
// and its team presets, and the team editor. Start-up registers them once with the menu chrome.

void RegisterPlayerScreenTemplates();
