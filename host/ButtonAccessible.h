#pragma once

#include "scene/ElementId.h"

#include "host/ChildAccessible.h"

#include <QAccessibleActionInterface>

namespace host {

// One element that can act on a click, as a button of assistive technology: named as the child knows it, enabled as
// the element is, focused as the game's focus is; pressing it is a click.
class ButtonAccessible final : public ChildAccessible, public QAccessibleActionInterface {
public:
    ButtonAccessible(GameWindow* window, scene::ElementId element);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

    [[nodiscard]] scene::ElementId element() const { return m_element; }

private:
    scene::ElementId m_element;
};

} // namespace host
