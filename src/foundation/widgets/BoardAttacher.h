#pragma once
// Holds the board handler of the level scene: the board registers itself when it starts, the level
// handler reads it at level start. A board that is a scene object reads as null once destroyed.
#include "board/IBoardHandler.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectRef.h"

namespace foundation {

class BoardAttacher {
public:
    void SetCurrentBoardHandler(board::IBoardHandler* handler) {
        currentBoardHandler_ = handler;
        auto* object = dynamic_cast<engine::Object*>(handler);
        tracked_ = object != nullptr;
        sceneObject_ = object;
    }
    board::IBoardHandler* CurrentBoardHandler() const {
        if (tracked_ && !sceneObject_) return nullptr;
        return currentBoardHandler_;
    }

private:
    board::IBoardHandler* currentBoardHandler_ = nullptr;
    engine::ObjectRef<engine::Object> sceneObject_;
    bool tracked_ = false;
};

} // namespace foundation
