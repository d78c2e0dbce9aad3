/*
 * Replaces Qt's message handler while the guard lives, holding every message instead of passing it
 * on. A fatal message ends the program at once with one line built from Qt's first platform
 * warning, or else from the fatal text. Otherwise the destructor restores the earlier handler and
 * replays the held messages to it in order. The handler reaches the guard through one global
 * pointer, so a second guard made while one lives would take its place.
 */
#include "host/DisplayGuard.h"

#include "host/Lifetime.h"
#include "host/ProgramName.h"

#include <QStringList>

#include <cstdlib>
#include <iostream>

namespace host {

namespace {

const char* const kPlatformCategory = "qt.qpa"; // Qt's messages about the window platform

// Qt's message handler is a bare function: it finds the guard at work here.
DisplayGuard* activeGuard = nullptr; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

} // namespace

DisplayGuard::DisplayGuard() : m_previous(watch(this)) {}

DisplayGuard::~DisplayGuard()
{
    // Restored before the replay, so the replayed messages reach the earlier handler and not
    // intercept again.
    qInstallMessageHandler(m_previous);
    activeGuard = nullptr;
    for (const HeldMessage& held : m_held) {
        // Only the category survives the replay; file, line and function are empty.
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        m_previous(held.type, context, held.text);
    }
}

QString DisplayGuard::noDisplayLine(const QString& qtWords)
{
    return QStringLiteral("%1: cannot open the game's window because no screen can be reached; please start the game "
                          "from the desktop (%2)")
        .arg(QLatin1String(kProgramName.data(), static_cast<qsizetype>(kProgramName.size())), qtWords);
}

QtMessageHandler DisplayGuard::watch(DisplayGuard* guard)
{
    activeGuard = guard;
    return qInstallMessageHandler(&DisplayGuard::intercept);
}

void DisplayGuard::intercept(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DisplayGuard& guard = *activeGuard;
    if (type == QtFatalMsg) {
        // giveUp never returns, so a fatal message is never held.
        guard.giveUp(text);
    }
    guard.m_held.push_back({type, QByteArray(context.category), text});
}

QString DisplayGuard::qtWords(const QString& fatal) const
{
    for (const HeldMessage& held : m_held) {
        const bool warning = held.type == QtWarningMsg || held.type == QtCriticalMsg;
        // A prefix match: a category such as "qt.qpa.xcb" counts. Warnings with blank text are
        // passed over.
        if (warning && held.category.startsWith(kPlatformCategory) && !held.text.trimmed().isEmpty()) {
            return held.text.simplified();
        }
    }
    return fatal.trimmed().split(QLatin1Char('\n')).constFirst();
}

void DisplayGuard::giveUp(const QString& fatal) const
{
    std::cerr << noDisplayLine(qtWords(fatal)).toLocal8Bit().constData() << std::endl;
    // Nothing of the half-made application is worth tidying: leave at once, without Qt's abort.
    std::_Exit(Lifetime::kStatusFailed);
}

} // namespace host
