#pragma once

#include "core/DefaultDatabase.h"
#include "core/FirstStart.h"

namespace kalvor {

class Settings;
class Prompter;

// Before the first connect: decides the default database location, makes it
// the default of `DB`, reads the settings and, when the program is to open
// its own default database in local mode and that file is missing, creates
// it (delivered schema, then the upgrade). A database the user named
// explicitly is never created here. Returns the default path.
//
// With a demo maker (the program with windows), a machine without stored
// settings first gets the first-start question (AskFirstStart); the demo
// company chosen there is opened in place of the default database.
QString prepareSettingsAndDefaultDatabase(Settings &settings, const DefaultDatabasePlaces &places,
                                          Prompter &prompter, const DemoCompanyMaker &firstStartDemo = {});

} // namespace kalvor
