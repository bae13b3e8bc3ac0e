#pragma once
// The options' wipe of the save: a question first, then, on YES, the save files and the stored
// login deleted and the restart prompt (SaveModel::WipeSaveConfirmed). The models in memory are
// left as they are; the restart builds them from nothing.

class AlertPanelScript;

namespace WipeSave {

inline constexpr const char* kTitle = "Wipe Save?";
inline constexpr const char* kDescription = "Are you sure you wish to wipe your save file?";

/// Opens the question ("YES" / "NO", font sizes 2.5 to 3); NO and the close button only close
/// it. Null when no panel could be made. O(1).
AlertPanelScript* WipeSaveAndRestart();

}  // namespace WipeSave
