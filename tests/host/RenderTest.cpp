#include "ElementNames.h"
#include "FixedClock.h"
#include "PaintedScene.h"
#include "ScriptedRandom.h"

#include "art/Catalogue.h"
#include "host/GameWindow.h"
#include "host/Geometry.h"
#include "host/LabelFonts.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/ScenePainter.h"
#include "logic/Game.h"
#include "logic/GameEnd.h"
#include "scene/LayoutTable.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The row of the hunter's head in its stored picture: the fish hangs above it.
constexpr int kHunterHeadRow = 99;
constexpr double kAnchorTolerance = 1.0; // logical pixels
constexpr int kColourTolerance = 24;     // per channel, for antialiased text
constexpr int kDistinctColours = 60;
// The platform's own greyed text (#bebebe) stands at about 1 to 1 against the sand: invisible.
constexpr double kLegibleGreyContrast = 1.8;

// The contrast ratio of two colours by their relative luminance, 1 (none) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

class FailOnError final : public logic::GameEnd {
public:
    void played() override {}
    void failed(std::string_view message) override { QFAIL(std::string(message).c_str()); }
};

// A game without a window, played by calling its clicks, and drawn into images at any device pixel ratio.
class Table {
public:
    Table()
    {
        auto random = std::make_unique<testsupport::ScriptedRandom>();
        m_random = random.get();
        m_game = std::make_unique<logic::Game>(scene::Scene::fromLayout(), std::move(random),
                                               std::make_unique<testsupport::FixedClock>(), m_end);
        m_game->start();
    }

    [[nodiscard]] scene::Scene& scene() { return m_game->scene(); }
    [[nodiscard]] scene::ElementId id(std::string_view name, int index = -1) const
    {
        return index < 0 ? m_game->scene().find(name) : m_game->scene().find(name, index);
    }

    void startRound(int n1, int n2)
    {
        m_random->pose(n1, n2);
        m_game->click(id("Image3"));
    }
    void playRound(int n1, int n2, int answer)
    {
        startRound(n1, n2);
        m_game->click(id(testsupport::numberLabel(answer)));
    }

    [[nodiscard]] QImage render(qreal ratio)
    {
        const scene::PixelSize client = m_game->scene().clientSize();
        return hosttest::paintedScene(m_game->scene(), m_pictures, QRect(0, 0, client.width, client.height), ratio,
                                      QApplication::palette());
    }

    // The device pixels that the element covers in the scene as it stands: those that change when it is hidden.
    [[nodiscard]] std::vector<QPoint> pixelsOf(scene::ElementId element, qreal ratio)
    {
        const QImage shown = render(ratio);
        m_game->scene().setVisible(element, false);
        const QImage hidden = render(ratio);
        m_game->scene().setVisible(element, true);
        std::vector<QPoint> pixels;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != hidden.pixel(x, y)) {
                    pixels.emplace_back(x, y);
                }
            }
        }
        return pixels;
    }

private:
    FailOnError m_end;
    testsupport::ScriptedRandom* m_random = nullptr;
    std::unique_ptr<logic::Game> m_game;
    host::PictureCache m_pictures{host::BuiltInPictures::instance()};
};

// The number line as the layout draws it, in logical pixels: the axis's row, the ticks' top row, and the ticks'
// columns from 0 up (the upright lines, left to right).
struct NumberLine {
    int axis = 0;
    int tickTop = 0;
    std::vector<int> ticks;
};

NumberLine numberLine()
{
    NumberLine line;
    std::vector<int> tickTwips;
    int tickTopTwips = std::numeric_limits<int>::max();
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.kind != scene::ElementKind::Line) {
            continue;
        }
        if (design.ends.y1 == design.ends.y2) {
            line.axis = scene::toPixels(design.ends.y1);
        } else {
            tickTwips.push_back(design.ends.x1);
            tickTopTwips = std::min({tickTopTwips, design.ends.y1, design.ends.y2});
        }
    }
    std::ranges::sort(tickTwips);
    for (const int x : tickTwips) {
        line.ticks.push_back(scene::toPixels(x));
    }
    line.tickTop = scene::toPixels(tickTopTwips);
    return line;
}

// The bounding box of device pixels, in logical pixels.
QRectF logicalBounds(const std::vector<QPoint>& pixels, qreal ratio)
{
    QRect bounds;
    for (const QPoint& pixel : pixels) {
        bounds |= QRect(pixel, QSize(1, 1));
    }
    return {bounds.x() / ratio, bounds.y() / ratio, bounds.width() / ratio, bounds.height() / ratio};
}

int colourDistance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

// The scene as drawn: the hunter standing on its number, the catch, greyed numbers and the label fonts.
class RenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hunterStandsOnItsTick_data();
    void hunterStandsOnItsTick();
    void fishHangsAmongTheFeelersOnARightAnswer_data();
    void fishHangsAmongTheFeelersOnARightAnswer();
    void disabledNumberIsGreyed_data();
    void disabledNumberIsGreyed();
    void labelFontsResolveToArialMetrics_data();
    void labelFontsResolveToArialMetrics();
    void everyDesignCaptionFitsItsLabel();
    void labelDrawsOnlyItsTextInsideItsRectangle_data();
    void labelDrawsOnlyItsTextInsideItsRectangle();
};

namespace {

void addRatios()
{
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        QTest::addRow("ratio %g", ratio) << ratio;
    }
}

} // namespace

void RenderTest::hunterStandsOnItsTick_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("k");
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const int k : {0, 20}) {
            QTest::addRow("ratio %g, on %d", ratio, k) << ratio << k;
        }
    }
}

void RenderTest::hunterStandsOnItsTick()
{
    QFETCH(double, ratio);
    QFETCH(int, k);
    Table table;
    if (k != 20) {
        table.playRound(5, 2, k); // the hunter jumps to the answer
    }
    const scene::ElementId hunter = table.id("Image1", k);
    QVERIFY(table.scene().visible(hunter));
    const std::vector<QPoint> pixels = table.pixelsOf(hunter, ratio);
    QVERIFY(!pixels.empty());

    // The tail point: the lowest row the hunter covers, at the middle of its pixels on that row.
    int lowest = -1;
    for (const QPoint& pixel : pixels) {
        lowest = std::max(lowest, pixel.y());
    }
    double columns = 0.0;
    int count = 0;
    for (const QPoint& pixel : pixels) {
        if (pixel.y() == lowest) {
            columns += pixel.x() + 0.5;
            ++count;
        }
    }
    const double tailX = columns / count / ratio;
    const double tailBottom = (lowest + 1) / ratio;
    const NumberLine line = numberLine();
    QVERIFY(static_cast<std::size_t>(k) < line.ticks.size());
    const double tickX = line.ticks[static_cast<std::size_t>(k)];
    const double tickTop = line.tickTop;
    QVERIFY2(std::abs(tailX - tickX) <= kAnchorTolerance,
             qPrintable(QStringLiteral("tail at x %1, tick at %2").arg(tailX).arg(tickX)));
    QVERIFY2(std::abs(tailBottom - tickTop) <= kAnchorTolerance,
             qPrintable(QStringLiteral("tail ends at y %1, tick starts at %2").arg(tailBottom).arg(tickTop)));
}

void RenderTest::fishHangsAmongTheFeelersOnARightAnswer_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("k");
    QTest::newRow("ratio 1, on 7") << 1.0 << 7;
    QTest::newRow("ratio 2, on 7") << 2.0 << 7;
    QTest::newRow("ratio 1.5, on 1") << 1.5 << 1;
    QTest::newRow("ratio 1, on 20") << 1.0 << 20;
}

void RenderTest::fishHangsAmongTheFeelersOnARightAnswer()
{
    QFETCH(double, ratio);
    QFETCH(int, k);
    Table table;
    table.playRound(k, 0, k);
    QVERIFY(table.scene().visible(table.id("Image6")));
    const scene::ElementId hunter = table.id("Image1", k);
    const scene::ElementId fish = table.id("Image2", k);
    const std::vector<QPoint> fishPixels = table.pixelsOf(fish, ratio);
    const std::vector<QPoint> hunterPixels = table.pixelsOf(hunter, ratio);
    QVERIFY(!fishPixels.empty());

    const QRectF fishBounds = logicalBounds(fishPixels, ratio);
    const QRect hunterRect = host::qRectOf(table.scene().design(hunter).rect);
    const double headRow = hunterRect.top() + static_cast<double>(hunterRect.height()) * kHunterHeadRow /
                                                  art::Catalogue::size(table.scene().design(hunter).picture).height();
    QVERIFY(QRectF(hunterRect).contains(fishBounds));
    QVERIFY2(fishBounds.bottom() < headRow, "the fish hangs above the hunter's head");
    const NumberLine line = numberLine();
    QVERIFY2(fishBounds.bottom() < line.tickTop, "the fish stays clear of the number line");
    QVERIFY(fishBounds.bottom() < line.axis);

    // The hunter's feelers reach up beside and above the fish.
    bool besideTheFish = false;
    bool aboveTheFish = false;
    for (const QPoint& pixel : hunterPixels) {
        const double y = (pixel.y() + 0.5) / ratio;
        besideTheFish = besideTheFish || (y >= fishBounds.top() && y <= fishBounds.bottom());
        aboveTheFish = aboveTheFish || y < fishBounds.top();
    }
    QVERIFY(besideTheFish);
    QVERIFY(aboveTheFish);
}

void RenderTest::disabledNumberIsGreyed_data()
{
    addRatios();
}

void RenderTest::disabledNumberIsGreyed()
{
    QFETCH(double, ratio);
    Table table;
    const scene::ElementId number = table.id("Label6");
    const QPalette palette = QApplication::palette();
    // The ink of the number: its text pixel farthest from what lies beneath.
    const auto ink = [&table, number, ratio] {
        const QImage shown = table.render(ratio);
        const std::vector<QPoint> pixels = table.pixelsOf(number, ratio);
        table.scene().setVisible(number, false);
        const QImage beneath = table.render(ratio);
        table.scene().setVisible(number, true);
        std::pair<QColor, QColor> farthest; // the ink and what lies beneath it
        int distance = -1;
        for (const QPoint& pixel : pixels) {
            const int d = colourDistance(shown.pixelColor(pixel), beneath.pixelColor(pixel));
            if (d > distance) {
                distance = d;
                farthest = {shown.pixelColor(pixel), beneath.pixelColor(pixel)};
            }
        }
        return farthest;
    };

    QVERIFY(!table.scene().enabled(number));
    const auto [greyed, sand] = ink();
    table.startRound(9, 4);
    QVERIFY(table.scene().enabled(number));
    const QColor enabled = ink().first;

    // Greyed: a neutral grey, well apart from the enabled ink and from the bright sand beneath, so it still reads.
    QVERIFY2(colourDistance(greyed, host::ScenePainter::greyedText(palette, QPalette::ButtonText)) <= kColourTolerance,
             qPrintable(greyed.name()));
    QVERIFY2(std::abs(greyed.red() - greyed.blue()) <= kColourTolerance, qPrintable(greyed.name()));
    QVERIFY2(contrastRatio(greyed, sand) >= kLegibleGreyContrast, qPrintable(greyed.name() + " on " + sand.name()));
    QVERIFY2(colourDistance(enabled, palette.color(QPalette::Active, QPalette::ButtonText)) <= kColourTolerance,
             qPrintable(enabled.name()));
    QVERIFY(colourDistance(greyed, enabled) > kDistinctColours);
}

void RenderTest::labelFontsResolveToArialMetrics_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("numbers and counters") << 14.25 << 19;
    QTest::newRow("equation") << 36.0 << 48;
    QTest::newRow("sentence") << 15.75 << 21;
    QTest::newRow("score text") << 9.75 << 13;
    QTest::newRow("SU") << 9.0 << 12;
}

void RenderTest::labelFontsResolveToArialMetrics()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    scene::FontDesign design;
    design.pointSize = points;
    const QFont font = host::LabelFonts::designFont(design);
    const QFontInfo resolved(font);
    QCOMPARE(resolved.pixelSize(), pixels);
    QVERIFY(resolved.bold());
    // Arial itself, or its metric twin where Arial is not installed.
    QVERIFY2(resolved.family() == QLatin1String("Arial") || resolved.family() == QLatin1String("Liberation Sans"),
             qPrintable(resolved.family()));
}

void RenderTest::everyDesignCaptionFitsItsLabel()
{
    for (const scene::ElementDesign& design : scene::layoutTable()) {
        if (design.kind != scene::ElementKind::Label || design.caption.empty()) {
            continue;
        }
        const QFontMetrics metrics(host::LabelFonts::designFont(design.font));
        const QString caption = QString::fromUtf8(design.caption);
        QVERIFY2(metrics.horizontalAdvance(caption) <= host::qRectOf(design.rect).width(),
                 std::string(design.name).c_str());
    }
}

void RenderTest::labelDrawsOnlyItsTextInsideItsRectangle_data()
{
    addRatios();
}

void RenderTest::labelDrawsOnlyItsTextInsideItsRectangle()
{
    QFETCH(double, ratio);
    Table table;
    // A counter far wider than its label at its design size: written smaller, it still keeps inside.
    const scene::ElementId counter = table.id("Label29");
    table.scene().setCaption(counter, "123456789");
    const QRect rect = host::qRectOf(table.scene().design(counter).rect);
    const std::vector<QPoint> pixels = table.pixelsOf(counter, ratio);
    QVERIFY(!pixels.empty());
    for (const QPoint& pixel : pixels) {
        const QPointF logical((pixel.x() + 0.5) / ratio, (pixel.y() + 0.5) / ratio);
        QVERIFY2(QRectF(rect).contains(logical),
                 qPrintable(QStringLiteral("ink at %1, %2").arg(logical.x()).arg(logical.y())));
    }
    // No background: the sand shows between the letters.
    const double area = rect.width() * ratio * rect.height() * ratio;
    QVERIFY(static_cast<double>(pixels.size()) < area / 2);
    // The text starts at the top of the rectangle.
    const QRectF ink = logicalBounds(pixels, ratio);
    QVERIFY(ink.top() - rect.top() < rect.height() / 2.0);
}

QTEST_MAIN(RenderTest)
#include "RenderTest.moc"
