#pragma once

#include <functional>

namespace kalvor {

// The end of the program on a termination request (SIGTERM, SIGINT),
// whatever the database engine does. The engine catches both signals for a
// shutdown of its own that does not end the program; and a program whose
// thread is inside the engine (waiting for the engine's shared lock, or
// stuck in it) never gets back to its event loop. So a request is taken by
// a handler of the program's own: it asks the program to end and ends the
// process at the latest terminationGraceMs() later; a second request ends it
// at once.

// How long the end of the process may wait for the engine.
constexpr int terminationGraceMs() { return 5000; }

// The program with windows: the first request runs `quit` on the event
// loop (as "Izlazak" does). Install before the first connect; the handlers
// are installed again after the engine has put its own in place
// (reassertTerminationHandlers()).
void quitOnTerminationSignals(std::function<void()> quit);

// A command-line mode: a request ends the process at once (its database
// work is undone by the engine, its files are written whole or not at all).
void endOnTerminationSignals();

// Puts the handlers back where the engine replaced them with its own.
void reassertTerminationHandlers();

// From now on the process ends at the latest `ms` later with `exitCode`,
// also when closing the database or the engine's own shutdown hangs. Only
// the first call counts.
void limitRemainingLifetime(int ms, int exitCode);

} // namespace kalvor
