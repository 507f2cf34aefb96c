/*
 * Installs a process-wide Qt message handler that drops every message, whatever its type or
 * context.
 */
#include "Platform/Process/QtDiagnostics.h"

#include <QtGlobal>

namespace Platform {

namespace {

void discardQtMessage(QtMsgType, const QMessageLogContext&, const QString&)
{}

} // namespace

void silenceQtDiagnostics()
{
    qInstallMessageHandler(discardQtMessage);
}

} // namespace Platform
