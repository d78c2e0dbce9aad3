#pragma once

#include "scene/ElementId.h"

#include <optional>
#include <span>
#include <vector>

namespace scene {

class Scene;

// Where the keyboard focus is and where a key moves it. It rests only on an element that would act on a click now:
// one of the targets (the elements with a click handler), visible and enabled. The targets take it in the scene
// order (the start picture, the numbers 0 to 20, the exit picture); the row (the numbers, in their order) is where
// the arrow keys move along.
class KeyboardFocus {
public:
    KeyboardFocus() = default;
    KeyboardFocus(std::vector<ElementId> targets, std::vector<ElementId> row);

    // The element holding the focus; none before a key or a click has put it anywhere.
    [[nodiscard]] std::optional<ElementId> current() const { return m_current; }
    // The elements that can take the focus, in its order, whether or not they act now.
    [[nodiscard]] std::span<const ElementId> targets() const { return m_targets; }
    // Whether the element would act on a click now, and so can take the focus.
    [[nodiscard]] bool acts(const Scene& scene, ElementId element) const;

    // To the next (or with backwards, the previous) element that acts, wrapping around; from nowhere, to the first
    // (or the last). Returns whether the focus moved.
    bool step(const Scene& scene, bool backwards);
    // Along the row to the neighbour that acts (one to the left or to the right), where the focus is on the row and
    // the neighbour exists. Returns whether the focus moved.
    bool along(const Scene& scene, int direction);
    // To where the next action is: the first element that acts (none where none acts). Returns whether it moved.
    bool toFirst(const Scene& scene);
    // To an element the platform put the focus on (a screen reader, say), where it acts. Returns whether it moved.
    bool moveTo(const Scene& scene, ElementId element);

private:
    bool set(std::optional<ElementId> element);

    std::vector<ElementId> m_targets;
    std::vector<ElementId> m_row;
    std::optional<ElementId> m_current;
};

} // namespace scene
