#pragma once
// What the panel registry registers for the layers below it, called by the start-up
// (RegisterGame).

/// Lets the layers below open their panels: the server's notices and the models' alerts
/// (PanelModel.cpp).
void RegisterPanelModelHooks();
