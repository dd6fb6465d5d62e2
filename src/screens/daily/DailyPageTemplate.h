#pragma once
// The daily page's layout, built under `parent` (stretched over it) and left inactive: the progress
// card with the three trophies, the month's calendar, the play buttons, the level warning and the
// info panel. Element names are the scenario paths
// (.../DailyPage/CalendarCard/Grid/Row2/Cell16/Content/Toggle).
namespace engine {
class Transform;
}

namespace screens {

class DailyPage;

DailyPage& BuildDailyPage(engine::Transform& parent);

} // namespace screens
