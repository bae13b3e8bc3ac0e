#pragma once
// What the spine's models register for the layers below them, called by the start-up
// (RegisterGame).

/// Lets the layers below read the texts (TextLocalization): LocalizationModel.cpp.
void RegisterTextLocalization();
/// Lets the layers below save (GameSave, ZVTool::ScheduleSave): SaveModel.cpp.
void RegisterSaveHooks();
