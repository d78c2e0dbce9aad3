#pragma once

#include "host/CatalogueSizes.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/Pointer.h"
#include "host/ScenePainter.h"
#include "logic/Clock.h"
#include "logic/PlayOutput.h"
#include "logic/PlaySession.h"
#include "logic/RandomSource.h"
#include "scene/ElementId.h"
#include "scene/Scene.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QHelpEvent;

namespace host {

class Lifetime;

// The game's one window: it turns Qt's mouse, key and paint events into the game's play session, and carries out
// what the session answers: the repaints, the cursor, the tooltips, the title, the focus and the end.
class GameWindow final : public QWidget, private logic::PlayOutput {
    Q_OBJECT

public:
    // A game on the given scene, generator and clock, drawn from the given pictures (the copies built into the
    // program unless a test says otherwise), ending through the lifetime.
    GameWindow(Lifetime& lifetime, scene::Scene scene, std::unique_ptr<logic::RandomSource> random,
               std::unique_ptr<logic::Clock> clock, const PictureSource& pictures = BuiltInPictures::instance(),
               QWidget* parent = nullptr);

    // The game's own scene and generator, and the real time of day.
    [[nodiscard]] static std::unique_ptr<GameWindow> withSystemSources(Lifetime& lifetime);

    // Makes every picture ready for the screen the window will open on; when one cannot be, the program ends with
    // a report naming it. Returns whether all are ready.
    bool preparePictures();

    // The element under a point (logical pixels), as a press there would find it; none outside the window.
    [[nodiscard]] std::optional<scene::ElementId> elementAt(QPoint position) const;

    [[nodiscard]] logic::PlaySession& session() { return m_session; }
    [[nodiscard]] const logic::PlaySession& session() const { return m_session; }
    [[nodiscard]] const Lifetime& lifetime() const { return m_lifetime; }
    // The latest news for assistive technology: what the last click changed on screen.
    [[nodiscard]] const QString& announcement() const { return m_announcement; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the session asks of the window.
    void showTitle(std::string_view title) override;
    void damage(const scene::PixelRegion& area) override;
    void showCursor(std::string_view picture, int copyScale) override;
    void pointToolTip(std::string_view tip, const scene::PixelRect& over) override;
    void moveFocus(std::optional<scene::ElementId> element) override;
    void updateButtons() override;
    void announce(std::string_view text) override;
    void played() override;
    void failed(std::string_view message) override;

    void showToolTip(const QHelpEvent& help);
    void endIfPicturesFailed();
    // The screen's ratio, which changes as the window moves to another screen, handed to the session.
    void followScreenRatio();

    Lifetime& m_lifetime;
    PictureCache m_pictures;
    CatalogueSizes m_sizes;
    logic::PlaySession m_session;
    ScenePainter m_painter;
    Pointer m_pointer;
    QString m_announcement;
    QString m_toolTip;        // the tip of the element under the pointer, shown after Qt's delay
    QRect m_toolTipOver;      // where that element lies
    QTimer m_pictureFailure;  // ends the program after a paint that lacked a picture
    QTimer m_textPreparation; // prepares the rounds' text once the first frame is out
    bool m_textPrepared = false;
};

} // namespace host
