#pragma once
// The panels' claims on the top bar: a full-screen panel empties the bar while it is open,
// a not-enough-currency panel shows the currency slots. A claim is pushed when the panel
// starts and popped by its id when the panel goes (not while the game quits).

/// The display presets panels claim.
enum class TopBarClaim { NoDisplay, CurrencyDisplay };

/// Pushes the preset on the HUD's top bar and returns the claim's id.
int AddTopBarClaim(TopBarClaim preset);
/// Pops the claim of that id.
void RemoveTopBarClaim(int id);
