/*
 * Supplies the test build's hooks: a generator wrapper that can be made to return one signalling
 * NaN, and a JSON dump of the session's game state. The break is one process-wide flag that the
 * next draw() consumes and clears, so breakGenerator() affects one draw only. state() writes into
 * a single static string and returns its buffer, so each call overwrites the text the previous
 * call returned.
 */
#include "web/PageTesting.h"

#include "logic/Game.h"
#include "logic/PlaySession.h"
#include "logic/SeededRandom.h"
#include "scene/Scene.h"

#include <limits>
#include <string>
#include <string_view>

namespace web {

namespace {

// A single flag shared by every BreakableRandom.
bool& broken()
{
    static bool flag = false;
    return flag;
}

class BreakableRandom final : public logic::RandomSource {
public:
    void seed(float seed) override { m_random.seed(seed); }
    [[nodiscard]] double draw() override
    {
        if (broken()) {
            // Cleared before returning, so only the first draw after a break fails.
            broken() = false;
            return std::numeric_limits<double>::signaling_NaN();
        }
        return m_random.draw();
    }

private:
    logic::SeededRandom m_random;
};

// Quotes text, putting a backslash before each quote or backslash: a"b becomes "a\"b".
void appendString(std::string& json, std::string_view text)
{
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    json += '"';
}

// Appends name, colon, value and a trailing comma; n1 = 3 gives "n1":3.000000, because to_string
// prints six decimals.
void appendNumber(std::string& json, std::string_view name, float value)
{
    appendString(json, name);
    json += ':';
    json += std::to_string(static_cast<double>(value));
    json += ',';
}

} // namespace

std::unique_ptr<logic::RandomSource> PageTesting::generator()
{
    return std::make_unique<BreakableRandom>();
}

void PageTesting::breakGenerator()
{
    broken() = true;
}

const char* PageTesting::state(const logic::PlaySession& session)
{
    static std::string json;
    const logic::Game& game = session.game();
    const logic::FormVariables& vars = game.state().variables;
    json = "{";
    appendNumber(json, "n1", vars.n1);
    appendNumber(json, "n2", vars.n2);
    appendNumber(json, "somma", vars.somma);
    appendNumber(json, "mosche", vars.mosche);
    appendNumber(json, "cattura", vars.cattura);
    // The last number's trailing comma already separates this key.
    json += R"("ended":)";
    json += game.ended() ? "true" : "false";
    json += R"(,"focus":)";
    json += std::to_string(session.focus().has_value() ? session.focus()->place : -1);
    json += R"(,"ring":)";
    json += session.focusRingShown() ? "true" : "false";
    json += R"(,"elements":[)";
    const scene::Scene& scene = game.scene();
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementId id{place};
        const scene::ElementDesign& design = scene.design(id);
        // A comma comes before every element but the first.
        json += place == 0 ? "{" : ",{";
        std::string name(design.name);
        if (design.isArrayMember()) {
            // Array members are told apart by index: a member X at index 2 is named X(2).
            name += "(" + std::to_string(design.index) + ")";
        }
        json += R"("name":)";
        appendString(json, name);
        json += R"(,"visible":)";
        json += scene.visible(id) ? "true" : "false";
        // Lines carry no enabled flag, and only labels carry a caption.
        if (design.kind != scene::ElementKind::Line) {
            json += R"(,"enabled":)";
            json += scene.enabled(id) ? "true" : "false";
        }
        if (design.kind == scene::ElementKind::Label) {
            json += R"(,"caption":)";
            appendString(json, scene.captionText(id));
        }
        json += "}";
    }
    json += "]}";
    return json.c_str();
}

} // namespace web
