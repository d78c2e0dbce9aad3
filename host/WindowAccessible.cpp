/*
 * Exposes the game window to Qt's accessibility layer. A factory, installed once, makes a
 * WindowAccessible for each GameWindow that Qt queries. That interface builds one child per
 * accessible button of the session, then a single notice child, on the first query after the
 * session has buttons, and keeps them until it is destroyed. The static tell functions act only
 * while accessibility is active: they find the window's interface and send focus, state-change,
 * name and show events through its children.
 */
#include "host/WindowAccessible.h"

#include "host/ButtonAccessible.h"
#include "host/GameWindow.h"
#include "host/NoticeAccessible.h"
#include "scene/Accessibility.h"

#include <QAccessible>

#include <algorithm>

namespace host {

namespace {

// Returns null for any object that is not a GameWindow, so this factory makes interfaces for game
// windows only.
QAccessibleInterface* windowAccessibleFactory(const QString& /*className*/, QObject* object)
{
    auto* window = qobject_cast<GameWindow*>(object);
    return window != nullptr ? new WindowAccessible(window) : nullptr; // Qt owns what its factories make
}

} // namespace

WindowAccessible::WindowAccessible(GameWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

void WindowAccessible::install()
{
    // The function-local static runs the lambda once, so repeated install calls add the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

WindowAccessible* WindowAccessible::listening(GameWindow* window)
{
    if (!QAccessible::isActive()) {
        return nullptr;
    }
    // The dynamic_cast gives null when the interface Qt holds for the window is not of this class,
    // for example when install was never called.
    return dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
}

void WindowAccessible::tellFocus(GameWindow* window, scene::ElementId element)
{
    const WindowAccessible* accessible = listening(window);
    // An element with no button, because it cannot act, gets no focus event.
    QAccessibleInterface* button = accessible != nullptr ? accessible->button(element) : nullptr;
    if (button != nullptr) {
        QAccessibleEvent focus(button, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void WindowAccessible::tellButtonStates(GameWindow* window)
{
    const WindowAccessible* accessible = listening(window);
    if (accessible == nullptr) {
        return;
    }
    QAccessible::State changed;
    // Only the disabled bit is named as changed, and every button gets the event whether its state
    // moved or not; the new value is read from the child itself.
    changed.disabled = true;
    for (const scene::AccessibleButton& button : window->session().buttons()) {
        if (QAccessibleInterface* child = accessible->button(button.element); child != nullptr) {
            QAccessibleStateChangeEvent event(child, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void WindowAccessible::tellNews(GameWindow* window)
{
    const WindowAccessible* accessible = listening(window);
    QAccessibleInterface* notice = accessible != nullptr ? accessible->notice() : nullptr;
    if (notice == nullptr) {
        return;
    }
    // The name is the news; a notification shown anew is what a screen reader speaks.
    QAccessibleEvent named(notice, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

GameWindow* WindowAccessible::gameWindow() const
{
    // Null when the widget is not a GameWindow; callers check before use.
    return qobject_cast<GameWindow*>(widget());
}

WindowAccessible::~WindowAccessible()
{
    // Each child was registered in makeChildren, so it is deleted by its unique id.
    for (QAccessibleInterface* child : m_children) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(child));
    }
}

void WindowAccessible::makeChildren() const
{
    GameWindow* window = gameWindow();
    // While the session has no buttons the list stays empty: childCount is 0, notice() is null,
    // and a later query builds the children.
    if (!m_children.empty() || window == nullptr || window->session().buttons().empty()) {
        return; // made once the game has started, and kept
    }
    // Each child is registered with Qt, which deletes the children that outlive the window as the program ends.
    for (const scene::AccessibleButton& button : window->session().buttons()) {
        QAccessibleInterface* child = new ButtonAccessible(window, button.element);
        QAccessible::registerAccessibleInterface(child);
        m_children.push_back(child);
    }
    // The notice is pushed last, which notice() relies on by taking the back of the list.
    QAccessibleInterface* notice = new NoticeAccessible(window);
    QAccessible::registerAccessibleInterface(notice);
    m_children.push_back(notice);
}

QString WindowAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Description) {
        return QString::fromUtf8(scene::kSceneName);
    }
    return QAccessibleWidget::text(kind);
}

int WindowAccessible::childCount() const
{
    makeChildren();
    return static_cast<int>(m_children.size());
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    makeChildren();
    // An out-of-range index, negative included, yields null instead of failing.
    return index >= 0 && index < static_cast<int>(m_children.size()) ? m_children[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    makeChildren();
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    makeChildren();
    // The first child whose rectangle holds the point wins, buttons before the notice.
    for (QAccessibleInterface* child : m_children) {
        if (child->rect().contains(x, y)) {
            return child;
        }
    }
    return nullptr;
}

QAccessibleInterface* WindowAccessible::focusChild() const
{
    const GameWindow* window = gameWindow();
    // Without a focused element no child is reported as focused.
    if (window == nullptr || !window->session().focus().has_value()) {
        return nullptr;
    }
    return button(*window->session().focus());
}

QAccessibleInterface* WindowAccessible::button(scene::ElementId element) const
{
    makeChildren();
    for (QAccessibleInterface* child : m_children) {
        // The static_cast holds only while every child with the Button role is one of the
        // ButtonAccessible objects made in makeChildren.
        if (child->role() == QAccessible::Button &&
            static_cast<ButtonAccessible*>(child)->element() == element) { // NOLINT(*-static-cast-downcast)
            return child;
        }
    }
    return nullptr;
}

QAccessibleInterface* WindowAccessible::notice() const
{
    makeChildren();
    return m_children.empty() ? nullptr : m_children.back();
}

} // namespace host
