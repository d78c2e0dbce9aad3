#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace host {

// Watches Qt while the application object is made. Where no window can be opened (no display, a
// display that cannot be reached) Qt would abort the program; instead one plain line goes to standard
// error, our words first and Qt's own words for the problem after them, and the program ends with
// status 1. Qt's messages of a start that succeeds are passed on, unchanged, when the guard goes.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    DisplayGuard(DisplayGuard&&) = delete;
    DisplayGuard& operator=(DisplayGuard&&) = delete;

    // The one line (without its newline) that tells that the window cannot be opened, for Qt's words.
    [[nodiscard]] static QString noDisplayLine(const QString& qtWords);

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    // Makes the guard the one that Qt's messages reach; returns the handler they reached before.
    static QtMessageHandler watch(DisplayGuard* guard);
    static void intercept(QtMsgType type, const QMessageLogContext& context, const QString& text);
    // Qt's own words for the problem: its first warning about the window platform, else its fatal message.
    [[nodiscard]] QString qtWords(const QString& fatal) const;
    [[noreturn]] void giveUp(const QString& fatal) const;

    QtMessageHandler m_previous = nullptr;
    std::vector<HeldMessage> m_held;
};

} // namespace host
