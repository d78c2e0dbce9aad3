#include "host/Lifetime.h"

#include "host/FailureReport.h"

#include <QCoreApplication>
#include <QThread>

namespace host {

Lifetime::Lifetime(FailureReport& report) : m_report(report) {}

void Lifetime::played()
{
    if (begin(kStatusPlayed)) {
        leaveEventLoop(kStatusPlayed);
    }
}

void Lifetime::failed(std::string_view message)
{
    if (begin(kStatusFailed)) {
        m_report.report(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
        leaveEventLoop(kStatusFailed);
    }
}

void Lifetime::leaveEventLoop(int status)
{
    // Before the event loop runs (the program ends while it starts) there is none to leave; asking all the same
    // would make the next loop, a message box's say, end at once.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(status);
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
