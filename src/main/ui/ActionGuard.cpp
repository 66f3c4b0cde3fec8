/*
 * Runs an action and reports its database failure once. Nested runs share the depth count and the
 * first failure's message, and only the outermost run shows that message.
 */
#include "main/ui/ActionGuard.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"

#include <QString>

namespace kalvor {

int ActionGuard::s_depth = 0;

namespace {
// The first failure of the running action, shown when the action ends.
QString s_failure;
bool s_failed = false;
} // namespace

bool ActionGuard::run(const std::function<void()> &work)
{
    const bool outermost = s_depth == 0;
    if (outermost)
        s_failed = false;
    bool ok = true;
    ++s_depth;
    try {
        work();
    } catch (const db::DbError &e) {
        ok = false;
        if (!s_failed) {
            s_failed = true;
            s_failure = e.userMessage();
        }
    }
    --s_depth;
    // An inner run that failed returns false without showing anything. The outermost run then
    // shows the first message and returns false, even if its own work succeeded.
    if (outermost && s_failed) {
        s_failed = false;
        Prompter::current().message(s_failure, Prompter::Kind::Error);
        return false;
    }
    return ok;
}

} // namespace kalvor
