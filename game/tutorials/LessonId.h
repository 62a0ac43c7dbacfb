#pragma once
// The coached hints the drawing screen can ask for.
#include <cstdint>

enum class LessonId : int32_t {
    PressAndHold = 0,  // press and hold on the skin before the ink flows
};
