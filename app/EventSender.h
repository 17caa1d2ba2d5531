#pragma once

// The object that raises the Qt window's events (controls/EventTypes.h).
class QObject;
using TEventSender = QObject;
