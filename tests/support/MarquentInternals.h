#pragma once
// The main window's two flags, which no control shows; tests reach its
// controls by their object names instead.
#include "app/window/Marquent.h"

class MarquentInternals {
public:
    static bool activated(const Marquent& window) { return window.Activated; }
    static bool selectToggleGuard(const Marquent& window) { return window.SelectToggleGuard; }
};
