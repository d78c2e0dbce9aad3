#pragma once

#include "scene/ElementDesign.h"
#include "scene/ElementId.h"
#include "scene/FormDesign.h"
#include "scene/SceneAccess.h"
#include "scene/Units.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// The form and its elements in the scene order, with the three properties that change at run time.
class Scene final : public SceneAccess {
public:
    // Builds every element from the table, visible, enabled and with its design-time caption.
    Scene(const FormDesign& form, std::span<const ElementDesign> elements);

    // The game's own scene, built from its layout table.
    [[nodiscard]] static Scene fromLayout();

    [[nodiscard]] ElementId find(std::string_view name) const override;
    [[nodiscard]] ElementId find(std::string_view name, int index) const override;
    void setVisible(ElementId id, bool visible) override;
    void setEnabled(ElementId id, bool enabled) override;
    void setCaption(ElementId id, std::string_view caption) override;
    [[nodiscard]] std::string caption(ElementId id) const override;

    [[nodiscard]] const FormDesign& form() const { return m_form; }
    // The client area at its design size.
    [[nodiscard]] PixelSize clientSize() const;
    [[nodiscard]] int size() const { return static_cast<int>(m_designs.size()); }
    [[nodiscard]] const ElementDesign& design(ElementId id) const;
    [[nodiscard]] bool visible(ElementId id) const;
    [[nodiscard]] bool enabled(ElementId id) const;
    // A label's caption as it stands, without a copy; valid until the caption next changes.
    [[nodiscard]] const std::string& captionText(ElementId id) const;

    // The elements whose Visible, Enabled or Caption really changed since the last call, each once, in the
    // order of their first change; the list is emptied.
    [[nodiscard]] std::vector<ElementId> takeChanged();

private:
    struct State {
        bool visible = true;
        bool enabled = true;
        std::string caption;
    };

    void checkId(ElementId id) const;
    void checkLabelOrImage(ElementId id, std::string_view operation) const;
    void setFlag(ElementId id, bool State::*flag, bool value);
    void markChanged(ElementId id);

    FormDesign m_form;
    std::span<const ElementDesign> m_designs;
    std::vector<State> m_states;
    std::vector<bool> m_changedFlags;
    std::vector<ElementId> m_changed;
};

} // namespace scene
