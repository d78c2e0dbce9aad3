#pragma once

#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/Pointer.h"
#include "host/ScenePainter.h"
#include "scene/ClickGesture.h"
#include "scene/ElementId.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>

class QHelpEvent;

namespace host {

class Game;

// The game's one window: draws the scene, turns left clicks into the elements' clicks, shows the pointer and the
// tooltips, and goes away when the program ends.
class GameWindow final : public QWidget {
    Q_OBJECT

public:
    // Draws the pictures from the source given, the copies built into the program unless a test says otherwise.
    explicit GameWindow(Game& game, const PictureSource& pictures = BuiltInPictures::instance(),
                        QWidget* parent = nullptr);

    // Makes every picture ready for the screen the window will open on; when one cannot be, the program ends with
    // a report naming it. Returns whether all are ready.
    bool preparePictures();

    // The client area at design size, in logical pixels.
    [[nodiscard]] static QSize designSize();

    // The element under a point (logical pixels), as the game's hit test finds it; none outside the client area.
    [[nodiscard]] std::optional<scene::ElementId> elementAt(QPoint position) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showToolTip(const QHelpEvent& help);
    void hover(QPoint position);
    void repaintChanged();
    void endIfPicturesFailed();
    [[nodiscard]] bool inputBlocked() const;

    Game& m_game;
    PictureCache m_pictures;
    ScenePainter m_painter;
    Pointer m_pointer;
    scene::ClickGesture m_click;               // the left button's press, waiting for its release
    std::optional<scene::ElementId> m_hovered; // the element under the pointer, for the tooltip
    QTimer m_pictureFailure;                   // ends the program after a paint that lacked a picture
    QTimer m_textPreparation;                  // prepares the rounds' text once the first frame is out
    bool m_textPrepared = false;
};

} // namespace host
