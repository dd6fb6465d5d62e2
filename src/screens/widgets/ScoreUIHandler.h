#pragma once
// A score label: "Score:" and the score as the invariant culture writes a double by default (the
// shortest text that reads back the same value; exponent form from 1E+15 up and from 1E-05 down).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

namespace screens {

class ScoreUIHandler : public engine::Component {
public:
    engine::ObjectRef<engine::Text> scoreText;

    void SetScoreText(double score);

    static std::string InvariantNumberText(double value);
};

} // namespace screens
