#pragma once

#include "core/db/Database.h"

namespace kalvor {

class Settings;

// A new database with a small believable company of today in it, keeping
// its accounts in euro with the central bank's rates: a few vehicles and
// employees, currencies with their rates, countries with their allowance
// rates, and the travel orders, cash entries and vehicle records of the
// month up to today. Refuses a file that exists (db::DbError); throws
// db::DbError or std::runtime_error when the company cannot be written, and
// leaves no file behind then.
void CreateDemoDatabase(const db::ConnectParams &params);

// The demo company chosen at the first start (a DemoCompanyMaker): made
// at `path` under a busy cursor; a failure is told through the prompter and
// leaves `settings` as they were.
bool MakeDemoCompanyAtFirstStart(Settings &settings, const QString &path);

} // namespace kalvor
