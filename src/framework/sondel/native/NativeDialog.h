#pragma once
// Native dialogs the SDK may show (a title, a message and buttons). The game's UI supplies the
// presenter; without one a dialog is logged and answered as dismissed on the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sondel::Native {

class INativeDialogPresenter {
public:
    virtual ~INativeDialogPresenter() = default;
    // Shows the dialog; `onClosed` receives the index of the pressed button, or -1 when dismissed.
    virtual void Show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, std::function<void(int)> onClosed) = 0;
};

class NativeDialog {
public:
    static void SetPresenter(std::shared_ptr<INativeDialogPresenter> presenter);
    // Whether a presenter can put dialogs on screen.
    static bool IsSupported();
    static void Show(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, std::function<void(int)> onClosed);
};

} // namespace Sondel::Native
