#pragma once

class QCoreApplication;

namespace kalvor {

// Loads Qt's own Croatian texts (qtbase_hr from Qt's translations folder) into
// the application, so that the standard buttons and dialogs (Yes/No, the file,
// colour and print dialogs) speak Croatian. Returns false when the
// translation is not installed; the standard dialogs then stay in English.
bool installQtTranslations(QCoreApplication &app);

} // namespace kalvor
