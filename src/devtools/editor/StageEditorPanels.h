#pragma once
// The stage editor's panel: its factory, the id it is opened by and the developer entry that
// opens it once the game has loaded (--stage-editor).

#include "engine/core/Event.h"
#include "src/foundation/PanelRegistry.h"

namespace StageEditor {
class StageEditorPanel;
}

namespace StageEditorPanels {

inline constexpr PanelId<NoPanelArgs> kStageEditorPanel{"StageEditor"};

/// The editor panel, on a new stage of one empty wave.
StageEditor::StageEditorPanel* CreateStageEditorPanel();
/// Opens the editor by its id at the spine's first GameLoadedDelegate; the subscription stops
/// it when it goes.
engine::Subscription OpenOnceGameLoaded();

}  // namespace StageEditorPanels

/// Registers the editor's templates and its panel by id; the composition calls both.
void RegisterStageEditorTemplates();
void RegisterStageEditorPanels();
