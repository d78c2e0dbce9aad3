/*
 * Reports a failure to the player, first on standard error and then in a critical message box.
 */
#include "host/MessageBoxReport.h"

#include "host/ProgramName.h"

#include <QMessageBox>

#include <iostream>

namespace host {

void MessageBoxReport::report(const QString& message)
{
    // Written before the box, which blocks until it is dismissed.
    std::cerr << kProgramName << ": " << message.toLocal8Bit().constData() << std::endl;
    const QString title = QString::fromUtf8(kProgramName.data(), static_cast<qsizetype>(kProgramName.size()));
    QMessageBox::critical(nullptr, title, message);
}

} // namespace host
