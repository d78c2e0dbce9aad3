#include "host/MessageBoxReport.h"

#include <QMessageBox>

#include <cstdio>

namespace host {

namespace {

const char* const kProgramName = "contalino";

} // namespace

void MessageBoxReport::report(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgramName, message.toLocal8Bit().constData());
    std::fflush(stderr);
    QMessageBox::critical(nullptr, QString::fromLatin1(kProgramName), message);
}

} // namespace host
