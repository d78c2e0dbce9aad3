/*
 * Moves the keyboard focus among the targets that act now: by wrapping steps, by one place along
 * the row, to the first acting target, or to a given one. Every move ends in set, which returns
 * true only when the focus really changes, and whether an element acts is asked of the scene at
 * each call.
 */
#include "scene/KeyboardFocus.h"

#include "scene/Scene.h"

#include <algorithm>
#include <utility>

namespace scene {

KeyboardFocus::KeyboardFocus(std::vector<ElementId> targets, std::vector<ElementId> row)
    : m_targets(std::move(targets)),
      m_row(std::move(row))
{
    // ElementId orders by place, so the targets follow the scene order whatever order they are
    // passed in.
    std::sort(m_targets.begin(), m_targets.end());
}

bool KeyboardFocus::acts(const Scene& scene, ElementId element) const
{
    return std::find(m_targets.begin(), m_targets.end(), element) != m_targets.end() && scene.visible(element) &&
           scene.enabled(element);
}

bool KeyboardFocus::set(std::optional<ElementId> element)
{
    if (element == m_current) {
        return false;
    }
    m_current = element;
    return true;
}

bool KeyboardFocus::step(const Scene& scene, bool backwards)
{
    const auto count = static_cast<std::ptrdiff_t>(m_targets.size());
    if (count == 0) {
        return false;
    }
    // From nowhere, the walk starts just outside either end.
    std::ptrdiff_t at = backwards ? count : -1;
    if (m_current.has_value()) {
        at = std::find(m_targets.begin(), m_targets.end(), *m_current) - m_targets.begin();
    }
    // Going backwards, a stride of count - 1 equals -1 modulo count. With 23 targets and at = 0,
    // the first candidate is (0 + 22 + 23) % 23 = 22, the last target. Adding count keeps the left
    // operand non-negative when at is -1.
    const std::ptrdiff_t stride = backwards ? count - 1 : 1;
    // The last candidate is the current element itself, so when it is the only acting target, set
    // returns false.
    for (std::ptrdiff_t walked = 1; walked <= count; ++walked) {
        const ElementId candidate = m_targets[static_cast<std::size_t>((at + walked * stride + count) % count)];
        if (acts(scene, candidate)) {
            return set(candidate);
        }
    }
    return false;
}

bool KeyboardFocus::along(const Scene& scene, int direction)
{
    if (!m_current.has_value()) {
        return false;
    }
    const auto on = std::find(m_row.begin(), m_row.end(), *m_current);
    if (on == m_row.end()) {
        return false;
    }
    // Any direction that is not negative, zero included, moves to the right.
    const std::ptrdiff_t to = (on - m_row.begin()) + (direction < 0 ? -1 : 1);
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(m_row.size())) {
        return false;
    }
    const ElementId neighbour = m_row[static_cast<std::size_t>(to)];
    // A neighbour that does not act blocks the move, with no skipping further along the row.
    return acts(scene, neighbour) && set(neighbour);
}

bool KeyboardFocus::toFirst(const Scene& scene)
{
    const auto first =
        std::find_if(m_targets.begin(), m_targets.end(), [&](ElementId element) { return acts(scene, element); });
    return set(first == m_targets.end() ? std::nullopt : std::optional<ElementId>(*first));
}

bool KeyboardFocus::moveTo(const Scene& scene, ElementId element)
{
    return acts(scene, element) && set(element);
}

} // namespace scene
