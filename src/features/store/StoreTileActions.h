#pragma once
// What every store tile does around a purchase request: a dimming input blocker without time
// limit from the request to the reply, then the "ERROR" alert with the reply's error text on
// failure or the reward screen (items flying to the top bar) on success; and the alert of a
// game currency the player has too little of.

#include <string>
#include <vector>

#include "src/model/Item.h"

class ServerResponse;

namespace storetiles {

/// Takes the dimming blocker a tile holds while its request is out; returns its id.
int HoldBlocker();
/// Releases the tile's blocker (back to -1) and shows the outcome; true on success.
bool FinishPurchase(int& screenBlockerID, const ServerResponse& reply, const std::vector<Item>& items);
/// "STORE_INSUFFICIENT_CURRENCY_TITLE" / "..._DESC" formatted with the localized currency
/// name (a localization id such as "ITEM_TYPE_GuildToken"); no actions, not exitable.
void ShowInsufficientCurrencyAlert(const std::string& currencyKey);
/// Plays the buttons' tap sound.
void PlayTap();

}  // namespace storetiles
