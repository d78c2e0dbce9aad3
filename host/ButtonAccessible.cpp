#include "host/ButtonAccessible.h"

#include "host/GameWindow.h"
#include "host/Geometry.h"
#include "scene/Accessibility.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace host {

namespace {

// The button as the game's session gives it now.
std::optional<scene::AccessibleButton> buttonOf(const GameWindow& window, scene::ElementId element)
{
    const std::vector<scene::AccessibleButton> buttons = window.session().buttons();
    const auto found = std::find_if(buttons.begin(), buttons.end(), [element](const scene::AccessibleButton& button) {
        return button.element == element;
    });
    return found == buttons.end() ? std::nullopt : std::optional(*found);
}

} // namespace

ButtonAccessible::ButtonAccessible(GameWindow* window, scene::ElementId element) : m_window(window), m_element(element)
{
}

bool ButtonAccessible::isValid() const
{
    return !m_window.isNull();
}

QObject* ButtonAccessible::object() const
{
    return nullptr;
}

QWindow* ButtonAccessible::window() const
{
    return m_window.isNull() ? nullptr : m_window->windowHandle();
}

QAccessibleInterface* ButtonAccessible::parent() const
{
    return m_window.isNull() ? nullptr : QAccessible::queryAccessibleInterface(m_window.data());
}

QAccessibleInterface* ButtonAccessible::child(int /*index*/) const
{
    return nullptr;
}

int ButtonAccessible::childCount() const
{
    return 0;
}

int ButtonAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* ButtonAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || m_window.isNull()) {
        return {};
    }
    const std::optional<scene::AccessibleButton> button = buttonOf(*m_window, m_element);
    return button.has_value() ? QString::fromUtf8(button->name) : QString();
}

void ButtonAccessible::setText(QAccessible::Text /*kind*/, const QString& /*text*/) {}

QRect ButtonAccessible::rect() const
{
    if (m_window.isNull()) {
        return {};
    }
    const std::optional<scene::AccessibleButton> button = buttonOf(*m_window, m_element);
    if (!button.has_value()) {
        return {};
    }
    const QRect local = toQRect(button->rect);
    return {m_window->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::Role ButtonAccessible::role() const
{
    return QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state;
    if (m_window.isNull()) {
        state.invalid = true;
        return state;
    }
    const std::optional<scene::AccessibleButton> button = buttonOf(*m_window, m_element);
    const bool enabled = button.has_value() && button->enabled;
    state.disabled = !enabled;
    state.focusable = enabled;
    state.focused = m_window->hasFocus() && m_window->session().focus() == m_element;
    return state;
}

void* ButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void ButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && !m_window.isNull()) {
        m_window->session().activate(m_element);
    }
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Space"), QStringLiteral("Return")} : QStringList();
}

} // namespace host
