// Where elements overlap, the painted pixels show the element that the mouse finds on top: drawing and clicking
// agree on one stack.
#include "ElementNames.h"
#include "PaintedScene.h"

#include "host/Geometry.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "scene/HitTest.h"
#include "scene/Scene.h"
#include "scene/Units.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The scene with every label and picture hidden but those asked for, painted over one area of the window.
class Stage {
public:
    explicit Stage(qreal ratio) : m_ratio(ratio)
    {
        for (int place = 0; place < m_scene.size(); ++place) {
            const scene::ElementId id{place};
            if (m_scene.design(id).kind == scene::ElementKind::Line) {
                continue;
            }
            m_elements.push_back(id);
            // Every label shows a caption, so the empty equation labels take part too.
            if (m_scene.design(id).kind == scene::ElementKind::Label && m_scene.caption(id).empty()) {
                m_scene.setCaption(id, "20");
            }
        }
    }

    [[nodiscard]] const std::vector<scene::ElementId>& elements() const { return m_elements; }
    [[nodiscard]] const scene::Scene& scene() const { return m_scene; }

    void showOnly(const std::set<scene::ElementId>& shown)
    {
        for (const scene::ElementId id : m_elements) {
            m_scene.setVisible(id, shown.contains(id));
        }
    }

    [[nodiscard]] QImage paint(const QRect& area)
    {
        return hosttest::paintedScene(m_scene, m_pictures, area, m_ratio, QApplication::palette());
    }

private:
    qreal m_ratio;
    scene::Scene m_scene = scene::Scene::fromLayout();
    host::PictureCache m_pictures{host::BuiltInPictures::instance()};
    std::vector<scene::ElementId> m_elements;
};

} // namespace

class StackingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overlapsShowTheElementOnTop_data();
    void overlapsShowTheElementOnTop();
};

void StackingTest::overlapsShowTheElementOnTop_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

void StackingTest::overlapsShowTheElementOnTop()
{
    QFETCH(double, ratio);
    Stage stage(ratio);
    // For every pair of overlapping elements, the device pixels where the two differ when painted alone, and
    // how many of those show the wrong one when both are painted.
    std::map<std::string, int> telling;
    QStringList wrong;
    const std::vector<scene::ElementId>& elements = stage.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const scene::ElementId first = elements[i];
            const scene::ElementId second = elements[j];
            const QRect area =
                host::qRectOf(stage.scene().design(first).rect) & host::qRectOf(stage.scene().design(second).rect);
            if (area.isEmpty()) {
                continue;
            }
            stage.showOnly({});
            const QImage neither = stage.paint(area);
            stage.showOnly({first});
            const QImage firstAlone = stage.paint(area);
            stage.showOnly({second});
            const QImage secondAlone = stage.paint(area);
            stage.showOnly({first, second});
            const QImage both = stage.paint(area);

            const std::string pair = testsupport::displayName(stage.scene().design(first)) + " and " +
                                     testsupport::displayName(stage.scene().design(second));
            int misdrawn = 0;
            for (int y = 0; y < both.height(); ++y) {
                for (int x = 0; x < both.width(); ++x) {
                    const QRgb one = firstAlone.pixel(x, y);
                    const QRgb other = secondAlone.pixel(x, y);
                    const QRgb bare = neither.pixel(x, y);
                    if (one == bare || other == bare || one == other) {
                        continue; // not a pixel where both draw, and differently
                    }
                    const QPointF logical = QPointF(x + 0.5, y + 0.5) / ratio + area.topLeft();
                    const auto top = scene::hitTest(stage.scene(), scene::pixelCentreTwips(qFloor(logical.x())),
                                                    scene::pixelCentreTwips(qFloor(logical.y())));
                    if (top != first && top != second) {
                        continue;
                    }
                    ++telling[pair];
                    misdrawn += both.pixel(x, y) == (top == first ? one : other) ? 0 : 1;
                }
            }
            if (misdrawn > 0) {
                wrong.append(QStringLiteral("%1: %2 pixels").arg(QString::fromStdString(pair)).arg(misdrawn));
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // Overlaps where the order shows: a hunter over the fish of the number before, neighbouring hunters, the
    // decorations beneath the hunters, and the three faces on one another.
    for (const char* pair : {"Image1(8) and Image2(7)", "Image1(6) and Image1(7)", "Image1(12) and Image14",
                             "Image4 and Image5", "Image5 and Image6"}) {
        QVERIFY2(telling[pair] > 0, pair);
    }
}

QTEST_MAIN(StackingTest)
#include "StackingTest.moc"
