#pragma once

#include "core/db/DbError.h"

namespace kalvor {

class Prompter;
class Settings;
class TDataModule1;

// When the program's connection to the database is gone (the server was
// stopped or restarted, the network broke): says so and asks whether to
// connect again; on Yes opens the database again with the current settings
// (TDataModule1::OpenDatabase, which reports its own failure). True when
// the program is connected again. A connection that still answers is left
// alone (false, nothing asked).
bool OfferReconnect(TDataModule1 &data, const Settings &settings, Prompter &prompter);

// A database error that ended a user's action: the write transaction the
// action left open is rolled back, and the error is shown as a message (its
// cause in Croatian where the engine's codes tell it); when the connection
// is gone, reconnecting is offered instead (OfferReconnect). The screen
// that called stays open with what was typed.
void ShowDatabaseError(const db::DbError &e, TDataModule1 &data, const Settings &settings, Prompter &prompter);

// A database error shown as it is, with the database's own message, where
// the screen has nothing more to do about it (a list that could not be read,
// a record that could not be deleted).
void ShowDatabaseMessage(const db::DbError &e);

// The question of OfferReconnect.
QString reconnectQuestion();

} // namespace kalvor
