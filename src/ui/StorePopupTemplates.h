#pragma once
// The templates of the store-side popups (src/ui/StorePopupPanelFactories.cpp).

/// Registers the boost, daily login and store confirmation panels' templates. Once at start-up.
void RegisterStorePopupTemplates();

