#include "DemoCompany.h"

#include "demo/CompanyGenerator.h"

#include <QDate>

namespace kalvor {

void CreateDemoDatabase(const db::ConnectParams &params)
{
    using companygen::CompanyGenerator;
    using companygen::CompanyProfile;
    CompanyGenerator(CompanyProfile::demo(QDate::currentDate()), CompanyGenerator::kDemoSeed).generate(params);
}

} // namespace kalvor
