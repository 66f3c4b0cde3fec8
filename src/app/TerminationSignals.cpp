#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kalvor {

namespace {

int g_pipe[2] = {-1, -1};
bool g_graceful = false;
volatile sig_atomic_t g_requests = 0;

// The deadline: a thread of its own waits for the semaphore (posted by the
// signal handler, which may do little else, or by limitRemainingLifetime)
// and then ends the process when the time is up. It never waits for any
// lock, so nothing the engine holds can stop it.
sem_t g_deadline;
std::atomic<bool> g_deadlineReady{false};
std::atomic<bool> g_deadlineArmed{false};
std::atomic<int> g_deadlineMs{terminationGraceMs()};
std::atomic<int> g_deadlineCode{1};

void deadlineThread()
{
    while (::sem_wait(&g_deadline) != 0) {
    }
    const int ms = g_deadlineMs.load();
    timespec wait{ms / 1000, long(ms % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0) {
    }
    ::_exit(g_deadlineCode.load());
}

void startDeadline()
{
    if (g_deadlineReady.exchange(true))
        return;
    ::sem_init(&g_deadline, 0, 0);
    std::thread(deadlineThread).detach();
}

// Async-signal-safe: a count, an atomic store, sem_post, write and _exit.
void onSignal(int signal)
{
    g_requests = g_requests + 1;
    if (!g_graceful || g_requests > 1)
        ::_exit(128 + signal);
    if (!g_deadlineArmed.exchange(true)) {
        g_deadlineMs.store(terminationGraceMs());
        g_deadlineCode.store(128 + signal);
        ::sem_post(&g_deadline);
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

bool ours(int signal)
{
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == onSignal;
}

void install()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) {
        if (!ours(signal))
            ::sigaction(signal, &action, nullptr);
    }
}

void watch(std::function<void()> quit)
{
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, quit = std::move(quit)] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_pipe[0], &byte, 1);
        notifier->setEnabled(false);
        quit();
    });
}

} // namespace

void quitOnTerminationSignals(std::function<void()> quit)
{
    startDeadline();
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
            return endOnTerminationSignals();
        watch(std::move(quit));
    }
    g_graceful = true;
    install();
}

void endOnTerminationSignals()
{
    startDeadline();
    g_graceful = false;
    install();
}

void reassertTerminationHandlers()
{
    if (g_deadlineReady.load())
        install();
}

void limitRemainingLifetime(int ms, int exitCode)
{
    startDeadline();
    if (g_deadlineArmed.exchange(true))
        return;
    g_deadlineMs.store(ms);
    g_deadlineCode.store(exitCode);
    ::sem_post(&g_deadline);
}

} // namespace kalvor
