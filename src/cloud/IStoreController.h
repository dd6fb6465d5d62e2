#pragma once
// Store prices from the cloud. The local game has no price list of its own yet: nothing to ask.
namespace cloud {

class IStoreController {
public:
    virtual ~IStoreController() = default;
};

class StoreController final : public IStoreController {};

} // namespace cloud
