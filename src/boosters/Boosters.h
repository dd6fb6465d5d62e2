#pragma once
// The five booster buttons of the level: each pays with its own stock or the gem price, then acts.
//   hint    reveals one random hidden letter of the target word
//   hammer  smashes a cluster of neighbouring untried keys
//   arrow   fires arrows at untried keys
//   target  lets the player pick the position of the target word to reveal
//   skip    ends the level without winning and starts it again with another word
#include <cstdint>
#include <functional>

#include "boosters/BoosterBase.h"

namespace boosters {

class HintBooster : public BoosterBase<board::HintBoosterData> {
public:
    HintBooster() { boosterType = board::BoosterType::Hint; }
    static constexpr const char* kPlacement = "hint_booster";
    // Position sent with a gem-paid hint; -1 asks for a random letter.
    std::int32_t _overWrittenIndex = -1;

    void FireClickSignal();
    void FireClickSignalWithGem();
    void GiveHintWithCount(std::function<void(bool)> callBack);
    void GiveHintWithGem(std::function<void(bool)> callBack);
    void DisableHint() { SetEnabled(false); }

protected:
    void OnEnable() override;
    bool CanAct() const override;
    const char* Placement() const override { return kPlacement; }
    void PayAndAct(bool withCount, std::function<void(bool)> callBack) override;

private:
    bool rowComplete_ = false;
};

// Arrow and hammer: they hit keyboard keys, so they act while some key is untried or only known at a
// wrong place.
template <class TData>
class KeyHittingBooster : public BoosterBase<TData> {
protected:
    void OnEnable() override;
    bool CanAct() const override { return keyboardAvailable_; }
    bool keyboardAvailable_ = true;
};

class ArrowBooster : public KeyHittingBooster<board::ArrowBoosterData> {
public:
    ArrowBooster() { boosterType = board::BoosterType::Arrow; }
    static constexpr const char* kPlacement = "arrow_booster";

protected:
    const char* Placement() const override { return kPlacement; }
    std::shared_ptr<const board::BoosterSpecific> Payload() const override;
};

class HammerBooster : public KeyHittingBooster<board::HammerBoosterData> {
public:
    HammerBooster() { boosterType = board::BoosterType::Hammer; }
    static constexpr const char* kPlacement = "hammer_booster";

protected:
    bool TooltipOnRight() const override { return true; }
    const char* Placement() const override { return kPlacement; }
    std::shared_ptr<const board::BoosterSpecific> Payload() const override;
};

class TargetBooster : public BoosterBase<board::TargetBoosterData> {
public:
    TargetBooster() { boosterType = board::BoosterType::Target; }
    static constexpr const char* kPlacement = "target_booster";

protected:
    void OnEnable() override;
    bool CanAct() const override;
    bool TooltipOnRight() const override { return true; }
    const char* Placement() const override { return kPlacement; }

private:
    bool rowComplete_ = false;
};

// Greyed on a daily level, which cannot be skipped.
class SkipBooster : public BoosterBase<board::SkipBoosterData> {
public:
    SkipBooster() { boosterType = board::BoosterType::Skip; }
    static constexpr const char* kPlacement = "skip_booster";

protected:
    bool CanAct() const override;
    const char* Placement() const override { return kPlacement; }
};

// The screen rectangle of a button (centre and size in canvas pixels).
board::BoosterButtonRect ScreenRect(engine::Component& button);

} // namespace boosters
