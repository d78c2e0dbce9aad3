#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace host {

class GameWindow;

// A part of the game's window that assistive technology sees as a child of it, with no children of its own and no
// Qt object behind it: what the window's buttons and its notice have in common.
class ChildAccessible : public QAccessibleInterface {
public:
    explicit ChildAccessible(GameWindow* window);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    void setText(QAccessible::Text kind, const QString& text) override;

protected:
    // The game's window, or none once it has gone.
    [[nodiscard]] GameWindow* gameWindow() const { return m_window.data(); }

private:
    QPointer<GameWindow> m_window;
};

} // namespace host
