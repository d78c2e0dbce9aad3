#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

namespace host {

class GameWindow;

// Where the window tells assistive technology what a click changed on screen: a notification whose name is the
// latest news, shown anew with each.
class NoticeAccessible final : public QAccessibleInterface {
public:
    explicit NoticeAccessible(GameWindow* window);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;

private:
    QPointer<GameWindow> m_window;
};

} // namespace host
