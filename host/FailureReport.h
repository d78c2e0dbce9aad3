#pragma once

#include <QString>

namespace host {

// Tells the player and standard error about an error that stopped a handler, before the program ends.
class FailureReport {
public:
    virtual ~FailureReport() = default;

    virtual void report(const QString& message) = 0;
};

} // namespace host
