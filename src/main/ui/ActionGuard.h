#pragma once

#include <functional>

namespace kalvor {

// Runs one user action of the main window. A database failure ends the
// action and shows the database's own message; however many steps of the
// action (and of the actions its signals start) fail, the user sees one
// message, and the window stays usable. Returns false when the action
// failed.
class ActionGuard
{
public:
    static bool run(const std::function<void()> &work);
    // Whether an action is running now.
    static bool running() { return s_depth > 0; }

private:
    static int s_depth;
};

} // namespace kalvor
