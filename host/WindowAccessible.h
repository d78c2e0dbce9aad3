#pragma once

#include "scene/ElementId.h"

#include <QAccessibleWidget>
#include <QString>

#include <vector>

namespace host {

class GameWindow;

// The game's window as assistive technology sees it: the scene's short name, a button for each element that can
// act on a click, and the notice where what a click changed is told.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(GameWindow* window);
    WindowAccessible(const WindowAccessible&) = delete;
    WindowAccessible& operator=(const WindowAccessible&) = delete;
    WindowAccessible(WindowAccessible&&) = delete;
    WindowAccessible& operator=(WindowAccessible&&) = delete;
    ~WindowAccessible() override;

    // Makes Qt's accessibility ask this class for the game's windows.
    static void install();

    // Tell assistive technology, where it listens, that the focus moved onto an element's button, that the buttons'
    // states changed, or that the window's news changed.
    static void tellFocus(GameWindow* window, scene::ElementId element);
    static void tellButtonStates(GameWindow* window);
    static void tellNews(GameWindow* window);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    // The button of an element (none for an element that cannot act), and the notice.
    [[nodiscard]] QAccessibleInterface* button(scene::ElementId element) const;
    [[nodiscard]] QAccessibleInterface* notice() const;

private:
    // The window's interface where assistive technology listens; none elsewhere, so that nothing is made for it.
    [[nodiscard]] static WindowAccessible* listening(GameWindow* window);
    [[nodiscard]] GameWindow* gameWindow() const;
    void makeChildren() const;

    mutable std::vector<QAccessibleInterface*> m_children; // the buttons in the focus's order, then the notice
};

} // namespace host
