/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that removes staging folders, then re-raises
 * the signal under its default action.
 */
#include "BrenvoShare/Commands/TerminationCleanup.h"

#include "BrenvoShare/Intake/StagingRegistry.h"

#include <csignal>
#include <initializer_list>

namespace BrenvoShare {

namespace {

void removeStagingThenEnd(int signal)
{
    StagingRegistry::removeAllFromSignalHandler();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void installTerminationCleanup()
{
    struct sigaction action
    {};
    action.sa_handler = removeStagingThenEnd;
    // All three signals are blocked while the handler runs, so another of them cannot interrupt
    // the removal.
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace BrenvoShare
