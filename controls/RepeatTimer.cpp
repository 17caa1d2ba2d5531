/*
 * Defines the timer interface's destructor out of line, giving its vtable one home.
 */
#include "RepeatTimer.h"

namespace controls {

TRepeatTimer::~TRepeatTimer() = default;

} // namespace controls
