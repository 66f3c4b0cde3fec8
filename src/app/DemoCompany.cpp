/*
 * Makes demo databases with CompanyGenerator. CreateDemoDatabase writes the demo profile for today
 * straight into the given connection. MakeDemoCompanyAtFirstStart has the generator make the
 * company at a path under a wait cursor, working on a copy of the settings and reporting any
 * failure through the prompter.
 */
#include "DemoCompany.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/db/DbError.h"
#include "demo/CompanyGenerator.h"

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include <QDate>

namespace kalvor {

void CreateDemoDatabase(const db::ConnectParams &params)
{
    using companygen::CompanyGenerator;
    using companygen::CompanyProfile;
    CompanyGenerator(CompanyProfile::demo(QDate::currentDate()), CompanyGenerator::kDemoSeed).generate(params);
}

bool MakeDemoCompanyAtFirstStart(Settings &settings, const QString &path)
{
    // The generator works on a copy, so a failure leaves the caller's settings untouched; they are
    // replaced only at the end.
    Settings made = settings;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        companygen::CompanyGenerator::makeDemoCompany(made, path, QDate::currentDate());
    } catch (const db::DbError &e) {
        // The cursor is restored on every path, and before the message is shown, so the message
        // does not appear under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        Prompter::current().message(QStringLiteral("Demo tvrtka nije stvorena: %1").arg(e.message()),
                                    Prompter::Kind::Error);
        return false;
    } catch (const std::exception &e) {
        QGuiApplication::restoreOverrideCursor();
        Prompter::current().message(QStringLiteral("Demo tvrtka nije stvorena: %1").arg(QString::fromUtf8(e.what())),
                                    Prompter::Kind::Error);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    settings = made;
    return true;
}

} // namespace kalvor
