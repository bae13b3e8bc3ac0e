#pragma once
// The hero tip a battle that was not won offers for its team. The battle's result screen asks;
// the menus' tips, which sit above the battle, install what is offered as they are linked.

#include <memory>
#include <vector>

class HeroData;

class LostBattleTips {
public:
    using Offer = void (*)(const std::vector<std::shared_ptr<HeroData>>& team);
    /// Installed by the tips' code (the same function in every run).
    static void SetOffer(Offer offer) { offer_ = offer; }
    /// Offers the best tip for the team; nothing without an installed offer.
    static void OfferFor(const std::vector<std::shared_ptr<HeroData>>& team) {
        if (offer_) offer_(team);
    }

private:
    static inline Offer offer_ = nullptr;
};
