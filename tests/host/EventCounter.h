#pragma once

#include <QEvent>
#include <QObject>

namespace hosttest {

// Counts the events of one type that reach the objects it filters.
class EventCounter final : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_count += event->type() == m_type ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
    [[nodiscard]] int count() const { return m_count; }

private:
    QEvent::Type m_type;
    int m_count = 0;
};

} // namespace hosttest
