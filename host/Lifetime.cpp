#include "host/Lifetime.h"

#include "host/FailureReport.h"

#include <QCoreApplication>

namespace host {

Lifetime::Lifetime(FailureReport& report) : m_report(report) {}

void Lifetime::endProgram()
{
    if (begin(kStatusPlayed)) {
        QCoreApplication::exit(kStatusPlayed);
    }
}

void Lifetime::fail(const QString& message)
{
    if (begin(kStatusFailed)) {
        m_report.report(message);
        QCoreApplication::exit(kStatusFailed);
    }
}

bool Lifetime::begin(int status)
{
    if (m_ended) {
        return false;
    }
    m_ended = true;
    m_status = status;
    Q_EMIT ending(status);
    return true;
}

} // namespace host
