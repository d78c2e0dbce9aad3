#include "host/NoticeAccessible.h"

#include "host/GameWindow.h"

namespace host {

QString NoticeAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name && gameWindow() != nullptr ? gameWindow()->announcement() : QString();
}

QRect NoticeAccessible::rect() const
{
    // Out of sight: it is news to be heard, not something on screen.
    return {};
}

QAccessible::Role NoticeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State NoticeAccessible::state() const
{
    QAccessible::State state;
    state.invalid = gameWindow() == nullptr;
    state.invisible = gameWindow() == nullptr || gameWindow()->announcement().isEmpty();
    state.readOnly = true;
    return state;
}

} // namespace host
