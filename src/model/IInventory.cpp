#include "src/model/IInventory.h"

#include "src/foundation/InstanceManager.h"
#include "src/model/InventoryResponseHandler.h"

IInventory::~IInventory() {
    // Never creates the router: during a reset or while quitting there is none to leave.
    if (auto* router = InstanceManager::GetInstance<InventoryResponseHandler>()) router->Unregister(*this);
}
