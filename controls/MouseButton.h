#pragma once

namespace controls {

// The buttons of a mouse event, after the toolkit the program was designed on.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

} // namespace controls
