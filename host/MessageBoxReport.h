#pragma once

#include "host/FailureReport.h"

namespace host {

// The player's report of a failure: one line on standard error and a critical message box.
class MessageBoxReport final : public FailureReport {
public:
    void report(const QString& message) override;
};

} // namespace host
