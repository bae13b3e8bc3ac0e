#pragma once
// The game's singleton classes and the order in which start-up creates them.

/// Declares every singleton class that exists to InstanceManager, in creation order.
/// Called once before the first InstanceManager::CreateAllInstances.
void DeclareAllSingletons();
