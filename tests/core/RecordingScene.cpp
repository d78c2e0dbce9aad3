/*
 * Wraps a real scene, forwarding lookups and reads unchanged while each change of visibility,
 * enabled state or caption passes through record first. Record logs the change under the element's
 * display name, or throws once for an armed operation and element pair. Because recording comes
 * before forwarding, a change that throws leaves the real scene unchanged and adds no log line.
 */
#include "RecordingScene.h"

#include "ElementNames.h"

#include "scene/RuntimeError.h"

#include <utility>

scene::ElementId RecordingScene::find(std::string_view name) const
{
    return m_scene.find(name);
}

scene::ElementId RecordingScene::find(std::string_view name, int index) const
{
    return m_scene.find(name, index);
}

void RecordingScene::setVisible(scene::ElementId id, bool visible)
{
    // Record runs first, so when it throws, the wrapped scene keeps its old visibility.
    record("Visible", id, visible ? "1" : "0");
    m_scene.setVisible(id, visible);
}

void RecordingScene::setEnabled(scene::ElementId id, bool enabled)
{
    record("Enabled", id, enabled ? "1" : "0");
    m_scene.setEnabled(id, enabled);
}

void RecordingScene::setCaption(scene::ElementId id, std::string_view caption)
{
    record("Caption", id, std::string(caption));
    m_scene.setCaption(id, caption);
}

std::string RecordingScene::caption(scene::ElementId id) const
{
    return m_scene.caption(id);
}

// Arms a single failure, matched against the operation names passed to record and the display name
// that describe gives.
void RecordingScene::failOn(std::string operation, std::string element)
{
    m_failOperation = std::move(operation);
    m_failElement = std::move(element);
}

std::string RecordingScene::describe(scene::ElementId id) const
{
    return testsupport::displayName(m_scene.design(id));
}

void RecordingScene::record(const std::string& operation, scene::ElementId id, const std::string& value)
{
    const std::string element = describe(id);
    // Both the operation and the element's display name must match for the change to fail.
    if (operation == m_failOperation && element == m_failElement) {
        // Clearing the operation disarms the trigger before throwing, so only the first matching
        // change fails and later ones go through.
        m_failOperation.clear();
        throw scene::ElementError(operation + " of " + element + " failed");
    }
    // Entries read operation, element, value separated by spaces, for example "Caption Label26 5".
    m_log.push_back(operation + " " + element + " " + value);
}
