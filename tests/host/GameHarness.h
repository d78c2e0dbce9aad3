#pragma once

#include "host/FailureReport.h"
#include "host/GameWindow.h"
#include "host/Lifetime.h"
#include "logic/Game.h"
#include "scene/Units.h"

#include "ScriptedRandom.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>

namespace hosttest {

// A point in twips as the window's logical pixels, rounded.
[[nodiscard]] inline QPoint pointOfTwips(int xTwips, int yTwips)
{
    return {scene::toPixels(xTwips), scene::toPixels(yTwips)};
}

// Collects failure reports instead of showing a message box.
class RecordingReport final : public host::FailureReport {
public:
    void report(const QString& message) override { m_messages.append(message); }
    [[nodiscard]] const QStringList& messages() const { return m_messages; }

private:
    QStringList m_messages;
};

// A started game with its window shown, driven by a scripted generator and a stopped clock.
class GameHarness {
public:
    // Whether the harness raises the load event and shows the window itself.
    enum class Start { Now, Later };

    explicit GameHarness(Start start = Start::Now,
                         const host::PictureSource& pictures = host::BuiltInPictures::instance());

    [[nodiscard]] logic::Game& game() { return m_window->session().game(); }
    [[nodiscard]] const logic::Game& game() const { return m_window->session().game(); }
    [[nodiscard]] const host::Lifetime& lifetime() const { return m_lifetime; }
    [[nodiscard]] host::GameWindow& window() { return *m_window; }
    [[nodiscard]] const host::GameWindow& window() const { return *m_window; }
    [[nodiscard]] testsupport::ScriptedRandom& random() { return *m_random; }
    [[nodiscard]] const RecordingReport& report() const { return m_report; }

    // The element's id by name (and index for the two arrays).
    [[nodiscard]] scene::ElementId id(std::string_view name, int index = -1) const;
    // The centre of an element's rectangle in the window's logical pixels, from the layout.
    [[nodiscard]] QPoint centreOf(std::string_view name, int index = -1) const;
    // A point inside the element's rectangle at a twip position relative to its top-left corner.
    [[nodiscard]] QPoint pointIn(std::string_view name, int dxTwips, int dyTwips) const;

    void click(QPoint position);
    void click(std::string_view name, int index = -1) { click(centreOf(name, index)); }
    // Clicks the number k (the label Label(k+1)).
    void clickNumber(int k);
    // Press, release, the second press that the window system reports as a double click, release.
    void doubleClick(QPoint position);
    void hover(QPoint position);

    [[nodiscard]] bool visible(std::string_view name, int index = -1) const;
    [[nodiscard]] bool enabled(std::string_view name, int index = -1) const;
    [[nodiscard]] std::string caption(std::string_view name) const;

private:
    RecordingReport m_report;
    host::Lifetime m_lifetime{m_report};
    testsupport::ScriptedRandom* m_random = nullptr;
    std::unique_ptr<host::GameWindow> m_window;
};

} // namespace hosttest
