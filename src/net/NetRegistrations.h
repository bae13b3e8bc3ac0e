#pragma once
// What the server layer registers for the models below it, called by the start-up (RegisterGame).

/// Lets the models send their requests (ModelRequests) through the server calls: ServerAPI.cpp.
void RegisterModelRequests();
