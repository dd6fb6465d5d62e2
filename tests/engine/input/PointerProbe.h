/*
 * Turns pointer callbacks into lines of text, so a test can compare a whole event sequence, across
 * several objects, with one list. Probes given the same log append to it in the order they are
 * called, and the name prefix tells them apart. The derived probe adds the drag callbacks to the
 * same stream, and a few fields keep event values that the text leaves out.
 */
#pragma once
// A component that implements every pointer handler and writes "name.Event" to a shared log.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventData.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"

namespace testsupport {

using PointerLog = std::vector<std::string>;

class PointerProbe : public engine::Component,
                     public engine::input::IPointerDownHandler,
                     public engine::input::IPointerUpHandler,
                     public engine::input::IPointerClickHandler,
                     public engine::input::IPointerEnterHandler,
                     public engine::input::IPointerExitHandler {
public:
    // The log is shared ownership, so the probe's copy stays valid whichever of test and component
    // goes first. It must not be null, since Write dereferences it unchecked.
    PointerProbe(std::shared_ptr<PointerLog> log, std::string name)
        : log_(std::move(log)), name_(std::move(name)) {}

    void OnPointerDown(engine::input::PointerEventData&) override { Write("Down"); }
    void OnPointerUp(engine::input::PointerEventData&) override { Write("Up"); }
    void OnPointerClick(engine::input::PointerEventData& e) override {
        Write("Click");
        // Holds the latest click's count and stays 0 until a first click.
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(engine::input::PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(engine::input::PointerEventData&) override { Write("Exit"); }

    int lastClickCount = 0;

protected:
    void Write(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::shared_ptr<PointerLog> log_;
    std::string name_;
};

// The same and the drag handlers.
class DragProbe : public PointerProbe,
                  public engine::input::IInitializePotentialDragHandler,
                  public engine::input::IBeginDragHandler,
                  public engine::input::IDragHandler,
                  public engine::input::IEndDragHandler {
public:
    using PointerProbe::PointerProbe;
    void OnInitializePotentialDrag(engine::input::PointerEventData&) override { Write("InitDrag"); }
    void OnBeginDrag(engine::input::PointerEventData& e) override {
        Write("BeginDrag");
        // Set at the start of a drag and not touched by later drag steps.
        beginPosition = e.position;
    }
    void OnDrag(engine::input::PointerEventData& e) override {
        Write("Drag");
        // Overwritten by each drag step, so after a gesture it holds the final step's movement and
        // not the total.
        lastDelta = e.delta;
    }
    void OnEndDrag(engine::input::PointerEventData&) override { Write("EndDrag"); }

    engine::Vector2 beginPosition;
    engine::Vector2 lastDelta;
};

} // namespace testsupport
