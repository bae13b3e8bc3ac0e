#pragma once
// The seasonal skin the interface wears. One tunable constant ("HudSkin") names it; the model
// publishes it once the game has loaded (the save and the tunables are in by then), and the
// skin changers on interface objects (UiSkinChangers.h) and the bottom tab bar restyle
// themselves from it.

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

class UiSkinModel : public MonoSingleton<UiSkinModel> {
public:
    ZV_NESTED_ENUM(UiSkin, int, Default = 0, Halloween2020 = 1, BlackFriday2020 = 2, WinterHoliday2020 = 3,
                   Valentines2021 = 4, LunarNewYear2021 = 5, Easter2021 = 6, MothersDay2021 = 7, FathersDay2021 = 8,
                   KingdomDay2021 = 9);

    /// Raised with the skin each time one is published.
    engine::Event<UiSkin> SkinChanged;

    UiSkin CurrentSkin() const { return currentSkin; }
    /// The skin in force: the live model's, `Default` when there is none. Never creates it. O(1).
    static UiSkin Current();

    /// Takes the skin from the tunables ("HudSkin") and raises SkinChanged with it. A number
    /// that names no skin is still published: every changer falls back to its default entry.
    void LoadSkin();

protected:
    void Awake() override;

private:
    UiSkin currentSkin = UiSkin::Default;
    engine::Subscription gameLoaded;
};
