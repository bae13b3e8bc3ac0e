#pragma once
// Whether a server "sync_data" object is the player's whole state or only a part of it.
//
// The account's sync answers with the whole state, the player record among it; most other
// replies (an event stage's report, the login calendar's position) carry only the sections
// they changed. A model that expects its section in every whole state tells a missing one
// only there: a part without it is normal.

#include "engine/core/Value.h"
#include "src/foundation/SyncTags.h"

namespace syncscope {

/// True when `syncData` carries the player record, as the whole state does. O(1).
inline bool IsWholeState(const engine::Dictionary& syncData) { return syncData.Contains(PlayerSyncTags::Player); }

}  // namespace syncscope
