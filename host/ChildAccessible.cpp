/*
 * Shared base for childless parts of the game window. It holds the window through a QPointer, so
 * once the window is destroyed the interface turns invalid and reports no window and no parent
 * instead of pointing at freed memory. It never offers children (count 0, index -1, none at any
 * point), and its text cannot be set.
 */
#include "host/ChildAccessible.h"

#include "host/GameWindow.h"

#include <QWindow>

namespace host {

ChildAccessible::ChildAccessible(GameWindow* window) : m_window(window) {}

bool ChildAccessible::isValid() const
{
    return !m_window.isNull();
}

QObject* ChildAccessible::object() const
{
    return nullptr;
}

QWindow* ChildAccessible::window() const
{
    return m_window.isNull() ? nullptr : m_window->windowHandle();
}

QAccessibleInterface* ChildAccessible::parent() const
{
    return m_window.isNull() ? nullptr : QAccessible::queryAccessibleInterface(m_window.data());
}

QAccessibleInterface* ChildAccessible::child(int /*index*/) const
{
    return nullptr;
}

int ChildAccessible::childCount() const
{
    return 0;
}

int ChildAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* ChildAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

void ChildAccessible::setText(QAccessible::Text /*kind*/, const QString& /*text*/) {}

} // namespace host
