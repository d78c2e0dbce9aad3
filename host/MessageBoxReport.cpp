#include "host/MessageBoxReport.h"

#include <QMessageBox>

#include <iostream>

namespace host {

namespace {

const char* const kProgramName = "contalino";

} // namespace

void MessageBoxReport::report(const QString& message)
{
    std::cerr << kProgramName << ": " << message.toLocal8Bit().constData() << std::endl;
    QMessageBox::critical(nullptr, QString::fromLatin1(kProgramName), message);
}

} // namespace host
