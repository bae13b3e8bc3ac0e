#pragma once
// The templates of the store-side popups (src/ui/StorePopupPanels.cpp).

/// Registers the boost and store confirmation panels' templates. Once at start-up.
void RegisterStorePopupTemplates();

