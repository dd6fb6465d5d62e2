#pragma once
// The screen's metrics. There is no phone here: the window layer (or a test, or the command line) sets
// them; by default they are those of a 1080 x 1920 portrait phone at 420 dpi.
namespace engine {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

enum class ScreenOrientation { Portrait, Landscape };

enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen free of notches and system bars, in pixels from the bottom-left corner.
    // The whole screen unless set.
    static ScreenRect safeArea();
    static ScreenOrientation orientation();
    static SleepTimeout sleepTimeout();

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(ScreenRect area);
    // The safe area follows the whole screen again.
    static void ClearSafeArea();
    static void SetSleepTimeout(SleepTimeout timeout);
};

} // namespace engine
