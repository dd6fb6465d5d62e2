/*
 * On waking, turns its object on or off: a true condition with revert set hides it.
 */
#include "foundation/widgets/ConditionalObject.h"

#include "engine/scene/GameObject.h"

namespace foundation {

void ConditionalObject::Awake() {
    const bool result = condition ? condition() : false;
    gameObject().SetActive(result != revert);
}

} // namespace foundation
