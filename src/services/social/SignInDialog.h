#pragma once
// The small window that stands in for the Google and Facebook sign-in screens: it asks which account
// to use (an e-mail address or a name), with Sign in and Cancel. One at a time; a new one replaces
// the old, which answers as cancelled.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace services::social {

class SignInDialog : public engine::Component {
public:
    static constexpr int SortingOrder = 31000; // above every game canvas and the framework popups

    using Answer = std::function<void(std::optional<std::string>)>;

    // Opens the dialog; `answer` gets the typed account (trimmed, never empty) or nothing.
    static SignInDialog& Open(const std::string& title, const std::string& prompt,
                              const std::string& suggestion, Answer answer);
    static SignInDialog* Current();

    engine::InputField* field = nullptr;
    engine::Text* titleText = nullptr;

    void Accept();
    void Cancel();

protected:
    void OnDestroy() override;

private:
    void Finish(std::optional<std::string> account);
    Answer answer_;
};

} // namespace services::social
