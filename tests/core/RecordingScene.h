#pragma once

#include "scene/Scene.h"
#include "scene/SceneAccess.h"

#include <string>
#include <vector>

// Passes every operation on to a real scene and records the changes in order, as "Visible Image1(3) 0",
// "Enabled Label1 1" or "Caption Label26 5"; can be told to fail one chosen element operation.
class RecordingScene final : public scene::SceneAccess {
public:
    explicit RecordingScene(scene::Scene& scene) : m_scene(scene) {}

    [[nodiscard]] scene::ElementId find(std::string_view name) const override;
    [[nodiscard]] scene::ElementId find(std::string_view name, int index) const override;
    void setVisible(scene::ElementId id, bool visible) override;
    void setEnabled(scene::ElementId id, bool enabled) override;
    void setCaption(scene::ElementId id, std::string_view caption) override;
    [[nodiscard]] std::string caption(scene::ElementId id) const override;

    // The next change of this kind ("Visible", "Enabled", "Caption") on this element throws instead.
    void failOn(std::string operation, std::string element);

    [[nodiscard]] const std::vector<std::string>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    [[nodiscard]] std::string describe(scene::ElementId id) const;
    void record(const std::string& operation, scene::ElementId id, const std::string& value);

    scene::Scene& m_scene;
    std::vector<std::string> m_log;
    std::string m_failOperation;
    std::string m_failElement;
};
