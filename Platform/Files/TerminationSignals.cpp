/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that removes the registered folders and then
 * raises the signal again with its default action. While a TerminationDeferral lives, the signal
 * is parked instead, until the last deferral ends.
 */
#include "Platform/Files/TerminationSignals.h"

#include "Platform/Files/FolderRemovalRegistry.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace Platform {

namespace {

std::atomic<int> deferrals{0};
// Holds only the latest parked signal; 0 means none.
std::atomic<int> waitingSignal{0};

void removeFoldersThenEnd(int signal)
{
    FolderRemovalRegistry::removeAllFromSignalHandler();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void onTerminatingSignal(int signal)
{
    if (deferrals.load() > 0) {
        waitingSignal.store(signal);
        return;
    }
    removeFoldersThenEnd(signal);
}

} // namespace

void installTerminationCleanup()
{
    struct sigaction action
    {};
    action.sa_handler = onTerminatingSignal;
    // Masking all three makes a second terminating signal wait while the handler removes folders.
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationDeferral::TerminationDeferral() noexcept
{
    deferrals.fetch_add(1);
}

TerminationDeferral::~TerminationDeferral()
{
    // A signal that arrives after the count drops finds no deferral and ends the program itself.
    if (deferrals.fetch_sub(1) == 1) {
        // exchange clears the parked signal, so it is acted on once.
        if (const int signal = waitingSignal.exchange(0); signal != 0) {
            removeFoldersThenEnd(signal);
        }
    }
}

} // namespace Platform
