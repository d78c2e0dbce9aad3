#include "host/NoticeAccessible.h"

#include "host/GameWindow.h"

#include <QWindow>

namespace host {

NoticeAccessible::NoticeAccessible(GameWindow* window) : m_window(window) {}

bool NoticeAccessible::isValid() const
{
    return !m_window.isNull();
}

QObject* NoticeAccessible::object() const
{
    return nullptr;
}

QWindow* NoticeAccessible::window() const
{
    return m_window.isNull() ? nullptr : m_window->windowHandle();
}

QAccessibleInterface* NoticeAccessible::parent() const
{
    return m_window.isNull() ? nullptr : QAccessible::queryAccessibleInterface(m_window.data());
}

QAccessibleInterface* NoticeAccessible::child(int /*index*/) const
{
    return nullptr;
}

int NoticeAccessible::childCount() const
{
    return 0;
}

int NoticeAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* NoticeAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QString NoticeAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name && !m_window.isNull() ? m_window->announcement() : QString();
}

void NoticeAccessible::setText(QAccessible::Text /*kind*/, const QString& /*text*/) {}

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
    state.invalid = m_window.isNull();
    state.invisible = m_window.isNull() || m_window->announcement().isEmpty();
    state.readOnly = true;
    return state;
}

} // namespace host
