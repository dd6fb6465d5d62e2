#pragma once
// Declared with the other layout groups.
#include "engine/ui/LayoutGroup.h"
