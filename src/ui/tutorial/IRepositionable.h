#pragma once
// A component that can put itself back where it belongs (the store-screenshot tool calls it on every
// component that offers it).
namespace ui {

class IRepositionable {
public:
    virtual ~IRepositionable() = default;
    virtual void Reposition() = 0;
};

} // namespace ui
