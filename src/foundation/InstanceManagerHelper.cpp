/*
 * Lets component singletons already placed in the scene enter the registry when this component
 * awakes.
 */
#include "src/foundation/InstanceManagerHelper.h"

#include "src/foundation/InstanceManager.h"

void InstanceManagerHelper::Awake() { InstanceManager::RegisterAllMonoSingletons(); }
