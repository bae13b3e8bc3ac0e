#pragma once
// What the models register for the layers below them, called by the start-up (RegisterGame).

/// Lets the utilities below the model read their few variables (ServerVarsView) from
/// ServerVarsModel: ServerVarsModel.cpp.
void RegisterServerVarsView();
