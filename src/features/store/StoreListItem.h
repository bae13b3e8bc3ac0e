#pragma once
// What every store tile is to the store display: something that redraws itself from its
// product when a rebuild reuses it. StoreListItem is the base of the small tiles, which draw
// on the StoreCard of their own object.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class StoreCard;

class IStoreProductDisplay {
public:
    virtual ~IStoreProductDisplay() = default;
    /// Redraws the tile from its product.
    virtual void RefreshUi() = 0;
};

class StoreListItem : public engine::Component, public IStoreProductDisplay {
public:
    /// The card on the same object, looked up on first use; null (logged) without one, and
    /// null without a look when the tile draws on no card.
    StoreCard* storeCardScript();
    /// False for a tile that only sells (a deal's purchase on a stage row): it has no card.
    bool drawsOnCard = true;

private:
    engine::Handle<StoreCard> card_;
};
