#include "analytics/ProgressionEvent.h"

namespace framework::analytics {

void ProgressionEvent::AddParam(const std::string& name, const core::Json& value, bool overrideExisting) {
    if (value.is_null()) return;
    if (eventParams_.contains(name) && !overrideExisting) return;
    eventParams_[name] = value;
}

void ProgressionEvent::AddParams(const core::Json& params, bool overrideExisting) {
    if (!params.is_object()) return;
    for (auto it = params.begin(); it != params.end(); ++it)
        AddParam(it.key(), it.value(), overrideExisting);
}

bool ProgressionEvent::HasParam(const std::string& name) const {
    return eventParams_.contains(name);
}

} // namespace framework::analytics
