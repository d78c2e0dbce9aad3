#pragma once

#include "host/ChildAccessible.h"

#include <QString>

namespace host {

// Where the window tells assistive technology what a click changed on screen: a notification whose name is the
// latest news, shown anew with each.
class NoticeAccessible final : public ChildAccessible {
public:
    using ChildAccessible::ChildAccessible;

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
};

} // namespace host
