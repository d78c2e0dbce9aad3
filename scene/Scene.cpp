/*
 * Holds the run-time state of the form's elements beside their fixed designs, both indexed by an
 * element's place in the scene order. Setters check the id and the element's kind, store a value
 * only when it differs, and record the element once in a change list. takeChanged hands that list
 * over and clears the per-place flags, so an element reappears only after a new change. Lookups by
 * name throw ElementError when nothing matches, as do operations on a place out of range or a
 * property the element's kind lacks.
 */
#include "scene/Scene.h"

#include "scene/LayoutTable.h"
#include "scene/RuntimeError.h"

#include <string>
#include <utility>

namespace scene {

// The span refers to the caller's table without copying it, so that table must outlive the scene;
// states start visible and enabled from State's defaults.
Scene::Scene(const FormDesign& form, std::span<const ElementDesign> elements)
    : m_form(form),
      m_designs(elements),
      m_states(elements.size()),
      m_changedFlags(elements.size(), false)
{
    // Captions are copied into owned strings so that setCaption can change them while the designs
    // stay untouched.
    for (std::size_t place = 0; place < elements.size(); ++place) {
        m_states[place].caption = std::string(elements[place].caption);
    }
}

Scene Scene::fromLayout()
{
    return {layoutForm(), layoutTable()};
}

ElementId Scene::find(std::string_view name) const
{
    for (std::size_t place = 0; place < m_designs.size(); ++place) {
        // Array members are skipped, so a plain name never finds an element of an indexed group;
        // the first match in scene order wins.
        if (m_designs[place].name == name && !m_designs[place].isArrayMember()) {
            return ElementId{static_cast<int>(place)};
        }
    }
    throw ElementError("no element named " + std::string(name));
}

ElementId Scene::find(std::string_view name, int index) const
{
    for (std::size_t place = 0; place < m_designs.size(); ++place) {
        // A negative index never matches, even against an element whose stored index is negative.
        if (m_designs[place].name == name && m_designs[place].index == index && index >= 0) {
            return ElementId{static_cast<int>(place)};
        }
    }
    throw ElementError("no element " + std::string(name) + "(" + std::to_string(index) + ")");
}

void Scene::setVisible(ElementId id, bool visible)
{
    checkLabelOrImage(id, "Visible");
    setFlag(id, &State::visible, visible);
}

void Scene::setEnabled(ElementId id, bool enabled)
{
    checkLabelOrImage(id, "Enabled");
    setFlag(id, &State::enabled, enabled);
}

void Scene::setCaption(ElementId id, std::string_view caption)
{
    checkId(id);
    if (design(id).kind != ElementKind::Label) {
        throw ElementError(std::string(design(id).name) + " has no Caption");
    }
    auto& state = m_states[static_cast<std::size_t>(id.place)];
    // Setting the caption it already has is not a change and leaves the change list alone.
    if (state.caption != caption) {
        state.caption = std::string(caption);
        markChanged(id);
    }
}

std::string Scene::caption(ElementId id) const
{
    return captionText(id);
}

const std::string& Scene::captionText(ElementId id) const
{
    checkId(id);
    if (design(id).kind != ElementKind::Label) {
        throw ElementError(std::string(design(id).name) + " has no Caption");
    }
    return m_states[static_cast<std::size_t>(id.place)].caption;
}

PixelSize Scene::clientSize() const
{
    return {toPixels(m_form.clientWidth), toPixels(m_form.clientHeight)};
}

const ElementDesign& Scene::design(ElementId id) const
{
    checkId(id);
    return m_designs[static_cast<std::size_t>(id.place)];
}

bool Scene::visible(ElementId id) const
{
    checkId(id);
    return m_states[static_cast<std::size_t>(id.place)].visible;
}

bool Scene::enabled(ElementId id) const
{
    checkId(id);
    // A line always reports false here, whatever its stored flag holds.
    return design(id).kind != ElementKind::Line && m_states[static_cast<std::size_t>(id.place)].enabled;
}

std::vector<ElementId> Scene::takeChanged()
{
    // Flags are cleared before the list is moved out, so an element changed after this call is
    // recorded again.
    for (const ElementId id : m_changed) {
        m_changedFlags[static_cast<std::size_t>(id.place)] = false;
    }
    return std::exchange(m_changed, {});
}

void Scene::checkId(ElementId id) const
{
    // Checked before every use of place as an index into the designs and states.
    if (id.place < 0 || id.place >= size()) {
        throw ElementError("no element at place " + std::to_string(id.place));
    }
}

void Scene::checkLabelOrImage(ElementId id, std::string_view operation) const
{
    checkId(id);
    if (design(id).kind == ElementKind::Line) {
        throw ElementError(std::string(design(id).name) + " has no " + std::string(operation));
    }
}

void Scene::setFlag(ElementId id, bool State::*flag, bool value)
{
    // The pointer to a State member lets Visible and Enabled share one compare, store and mark
    // path.
    bool& current = m_states[static_cast<std::size_t>(id.place)].*flag;
    if (current != value) {
        current = value;
        markChanged(id);
    }
}

void Scene::markChanged(ElementId id)
{
    const auto place = static_cast<std::size_t>(id.place);
    // The flag per place keeps the list free of duplicates: an element shown, hidden and shown
    // again appears once, at its first change, even though its final value equals the start.
    if (!m_changedFlags[place]) {
        m_changedFlags[place] = true;
        m_changed.push_back(id);
    }
}

} // namespace scene
