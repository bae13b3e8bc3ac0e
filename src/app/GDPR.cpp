#include "src/app/GDPR.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "src/app/GDPRPanel.h"
#include "src/model/ExternalLinks.h"
#include "src/model/ServerVarsModel.h"
#include "src/app/SplashScreen.h"

namespace {
constexpr const char* kLogContext = "GDPR";
}  // namespace

bool GDPR::IsPrivacyStatementAccepted() {
    return engine::Preferences::Default().GetInt(kPrivacyAcceptedKey, 0) == 1;
}

void GDPR::AcceptPrivacyStatement() {
    engine::Preferences& prefs = engine::Preferences::Default();
    prefs.SetInt(kPrivacyAcceptedKey, 1);
    // Kept in memory even when the write fails, so this run goes on; the next flush retries.
    if (auto written = prefs.Flush(); !written)
        engine::Log::Error("Failed to store the privacy consent: " + written.Error(), kLogContext);
}

void GDPR::StartGDPRProcess() {
    SplashScreen* splash = SplashScreen::splash();
    if (!splash)
        if (engine::GameObject* made = engine::Templates::Instantiate(std::string(SplashScreen::TemplatePath)))
            splash = made->GetComponent<SplashScreen>();
    if (splash) splash->DisableSplash();
    if (IsPrivacyStatementAccepted())
        Init();
    else
        ShowPrivacyPolicyPanel();
}

void GDPR::Init() {
    if (!IsPrivacyStatementAccepted()) return;
    if (SplashScreen* splash = SplashScreen::splash()) splash->GDPRAccepted();
}

void GDPR::ShowPrivacyPolicyPanel() {
    engine::GameObject* object = engine::Templates::Instantiate(std::string(GDPRPanel::kTemplate));
    GDPRPanel* panel = object ? object->GetComponent<GDPRPanel>() : nullptr;
    if (!panel) {
        // Without the panel the player could never accept, and start-up would wait for good.
        engine::Log::Error(std::string("Failed to open the privacy panel from ") + std::string(GDPRPanel::kTemplate),
                           kLogContext);
        return;
    }
    // The handlers hold a copy of this object (it has no state) and a weak handle to the panel.
    panel->YesButtonDelegate = [gdpr = *this, panelObject = object->handle()]() mutable {
        AcceptPrivacyStatement();
        if (panelObject) engine::Destroy(panelObject.Get());
        gdpr.Init();
    };
    // Only an https link to a host the server variables name opens.
    panel->NoButtonDelegate = [] { ExternalLinks::Open(ServerVarsModel::PrivacyPolicyLink); };
}
