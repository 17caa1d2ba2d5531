/*
 * Defines the repeat timer's destructor out of line, with default behaviour.
 */
#include "RepeatTimer.h"

TRepeatTimer::~TRepeatTimer() = default;
