/*
 * Sets TZ to name /etc/localtime, only when TZ is unset and that file exists.
 */
#include "core/LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

namespace kalvor {

void ReadLocalTimeZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
}

} // namespace kalvor
