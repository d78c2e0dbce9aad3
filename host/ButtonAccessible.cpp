/*
 * Presents one game element to assistive technology as a button whose name, rectangle and state
 * are looked up again from the window's session on every call, never kept. Each query goes through
 * buttonOf, which searches the session's current button list by element id. A window that has gone
 * or an element no longer in the list gives empty text, an empty rectangle or a disabled state.
 * Pressing the button hands the element to the session's activate, as a click would.
 */
#include "host/ButtonAccessible.h"

#include "host/GameWindow.h"
#include "host/Geometry.h"
#include "scene/Accessibility.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace host {

namespace {

// The button as the game's session gives it now.
std::optional<scene::AccessibleButton> buttonOf(const GameWindow& window, scene::ElementId element)
{
    // The list as the session gives it now, so a button that has left it reads as absent rather
    // than stale.
    const std::vector<scene::AccessibleButton> buttons = window.session().buttons();
    const auto found = std::find_if(buttons.begin(), buttons.end(), [element](const scene::AccessibleButton& button) {
        return button.element == element;
    });
    return found == buttons.end() ? std::nullopt : std::optional(*found);
}

} // namespace

ButtonAccessible::ButtonAccessible(GameWindow* window, scene::ElementId element)
    : ChildAccessible(window),
      m_element(element)
{
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    // Only the name is answered; every other kind of text is empty.
    if (kind != QAccessible::Name || gameWindow() == nullptr) {
        return {};
    }
    const std::optional<scene::AccessibleButton> button = buttonOf(*gameWindow(), m_element);
    return button.has_value() ? QString::fromUtf8(button->name) : QString();
}

QRect ButtonAccessible::rect() const
{
    if (gameWindow() == nullptr) {
        return {};
    }
    const std::optional<scene::AccessibleButton> button = buttonOf(*gameWindow(), m_element);
    if (!button.has_value()) {
        return {};
    }
    // The session's rectangle is in the window's own pixels; assistive technology wants the
    // screen, so the top-left corner is mapped and the size kept.
    const QRect local = toQRect(button->rect);
    return {gameWindow()->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::Role ButtonAccessible::role() const
{
    return QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state;
    // With the window gone the interface says it is invalid rather than merely disabled.
    if (gameWindow() == nullptr) {
        state.invalid = true;
        return state;
    }
    const std::optional<scene::AccessibleButton> button = buttonOf(*gameWindow(), m_element);
    const bool enabled = button.has_value() && button->enabled;
    state.disabled = !enabled;
    state.focusable = enabled;
    // Focus needs both: the window holds the keyboard focus and the session's own focus rests on
    // this element.
    state.focused = gameWindow()->hasFocus() && gameWindow()->session().focus() == m_element;
    return state;
}

void* ButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; any other kind gets null.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void ButtonAccessible::doAction(const QString& actionName)
{
    // Unknown action names, and any action once the window has gone, do nothing.
    if (actionName == pressAction() && gameWindow() != nullptr) {
        gameWindow()->session().activate(m_element);
    }
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Space"), QStringLiteral("Return")} : QStringList();
}

} // namespace host
