#pragma once

#include <QString>

namespace host {

// Tells the player and standard error about an error that stopped a handler, before the program ends.
class FailureReport {
public:
    virtual ~FailureReport() = default;

    virtual void report(const QString& message) = 0;

protected:
    FailureReport() = default;
    FailureReport(const FailureReport&) = default;
    FailureReport& operator=(const FailureReport&) = default;
    FailureReport(FailureReport&&) = default;
    FailureReport& operator=(FailureReport&&) = default;
};

} // namespace host
