#pragma once

#include "logic/ProgramControl.h"

#include <QObject>
#include <QString>

namespace host {

class FailureReport;

// The end of the program: by the exit click or the close button (status 0) or by a failing handler.
class Lifetime final : public QObject, public logic::ProgramControl {
    Q_OBJECT

public:
    static constexpr int kStatusPlayed = 0;
    static constexpr int kStatusFailed = 1;

    explicit Lifetime(FailureReport& report);

    // Ends the program at once with status 0: the event loop returns and no further event is handled.
    void endProgram() override;
    // Reports the error, then ends the program with a non-zero status.
    void fail(const QString& message);

    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] int status() const { return m_status; }

Q_SIGNALS:
    // Raised once, as the program ends, before any report is shown.
    void ending(int status);

private:
    bool begin(int status);
    static void leaveEventLoop(int status);

    FailureReport& m_report;
    bool m_ended = false;
    int m_status = kStatusPlayed;
};

} // namespace host
