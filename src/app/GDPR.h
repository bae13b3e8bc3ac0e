#pragma once
// The privacy consent: the player accepts the privacy statement once per installation,
// before start-up begins (GameController waits for it in the first scene). The answer lives
// in the device preference "privacy_accepted"; a GDPR object only runs the steps of one
// consent wait and keeps no state of its own, so copies of it are interchangeable.

#include <string_view>

class GDPR {
public:
    /// Device preference: 1 once the player has accepted; anything else is not accepted.
    static constexpr std::string_view kPrivacyAcceptedKey = "privacy_accepted";

    /// Whether "privacy_accepted" holds the integer 1. O(log preferences).
    static bool IsPrivacyStatementAccepted();
    /// The consent as the panel's accept button gives it: stores "privacy_accepted" = 1 and
    /// writes the preferences at once; when the write fails it is logged and the consent holds
    /// for this run only. Writes a file.
    static void AcceptPrivacyStatement();

    /// Brings up the splash screen (made from its template when there is none) without its
    /// picture, then runs Init when the statement is accepted and asks for consent otherwise.
    void StartGDPRProcess();
    /// With the statement accepted, tells the current splash screen so, which shows its
    /// picture again; otherwise nothing.
    void Init();
    /// Opens the consent panel. Accepting runs AcceptPrivacyStatement, closes the panel and
    /// runs Init; the other button opens the privacy-policy link
    /// (ServerVarsModel::PrivacyPolicyLink, https only) and leaves the panel open.
    void ShowPrivacyPolicyPanel();
};
