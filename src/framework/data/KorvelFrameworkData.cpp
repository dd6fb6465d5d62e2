/*
 * Reads and writes the player's flags straight through PlayerPrefs, with no cached copy. The
 * premium and VIP setters return early when nothing changes, which keeps their events from
 * repeating.
 */
#include "framework/data/KorvelFrameworkData.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

using engine::PlayerPrefs;

core::Event<> KorvelFrameworkData::OnPremiumEnabled;
core::Event<const std::string&> KorvelFrameworkData::OnTrackEvent;

bool KorvelFrameworkData::IsPremium() {
    return PlayerPrefs::GetInt(PremiumKey, 0) == 1;
}

void KorvelFrameworkData::SetIsPremium(bool value) {
    if (value == IsPremium()) return;
    PlayerPrefs::SetInt(PremiumKey, value ? 1 : 0);
    if (value) {
        KorvelLog::Log(Tag, "User is now PREMIUM!");
        // Raised after the flag is stored, so a handler that calls IsPremium() gets true.
        OnPremiumEnabled.Invoke();
    }
}

bool KorvelFrameworkData::IsVip() {
    return PlayerPrefs::GetInt(VipKey, 0) == 1;
}

void KorvelFrameworkData::SetIsVip(bool value) {
    const bool current = IsVip();
    if (value == current) return;
    if (current && !value) {
        if (OnTrackEvent.HasHandlers()) OnTrackEvent.Invoke("sub_CancelPurchase");
        // This mark is not cleared again here: a first purchase tracks nothing, a cancellation
        // tracks sub_CancelPurchase, and later returns to VIP track sub_ReactivatePurchase.
        PlayerPrefs::SetInt(CancelReceivedKey, 1);
    } else if (value && PlayerPrefs::GetInt(CancelReceivedKey, 0) == 1) {
        if (OnTrackEvent.HasHandlers()) OnTrackEvent.Invoke("sub_ReactivatePurchase");
    }
    if (value) KorvelLog::Log(Tag, "User is now VIP!");
    PlayerPrefs::SetInt(VipKey, value ? 1 : 0);
    PlayerPrefs::Save();
}

bool KorvelFrameworkData::IsNewUser() {
    // A missing key reads as 0 and means new; Save() stores 1, so the stored number is the reverse
    // of the key's name.
    return PlayerPrefs::GetInt(NewUserKey, 0) == 0;
}

int KorvelFrameworkData::SessionCount() {
    return PlayerPrefs::GetInt(SessionCountKey, 0);
}

void KorvelFrameworkData::SetSessionCount(int value) {
    PlayerPrefs::SetInt(SessionCountKey, value);
}

void KorvelFrameworkData::Save() {
    PlayerPrefs::SetInt(NewUserKey, 1);
}

} // namespace framework
