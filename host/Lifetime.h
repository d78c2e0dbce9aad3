#pragma once

#include "logic/GameEnd.h"

#include <QObject>
#include <QString>

#include <string_view>

namespace host {

class FailureReport;

// The end of the program: the game played out (the exit picture, the close button; status 0) or stopped by an error.
class Lifetime final : public QObject, public logic::GameEnd {
    Q_OBJECT

public:
    static constexpr int kStatusPlayed = 0;
    static constexpr int kStatusFailed = 1;

    explicit Lifetime(FailureReport& report);

    // Ends the program at once with status 0: the event loop returns and no further event is handled.
    void played() override;
    // Reports the error, then ends the program with a non-zero status.
    void failed(std::string_view message) override;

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
