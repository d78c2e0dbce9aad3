// The labels' fonts on systems with other faces than the one designed for. Each test function needs its own
// font setup, which ctest gives it through FONTCONFIG_FILE: the system's faces (Arial's metric twin), a system
// whose only face is the wider DejaVu Sans, and a system with no face at all.
#include "EventLoop.h"
#include "FixedClock.h"
#include "GameHarness.h"
#include "PaintedScene.h"
#include "ScriptedRandom.h"

#include "host/Geometry.h"
#include "host/LabelFonts.h"
#include "host/Lifetime.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/ScenePainter.h"
#include "host/Startup.h"
#include "scene/Scene.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <string>
#include <vector>

namespace {

constexpr int kHighestNumber = 20;

// The captions a label can show in play: its design caption, the numbers of a subtraction, the counters.
std::vector<std::string> captionsOf(const scene::ElementDesign& design)
{
    const std::string name(design.name);
    std::vector<std::string> captions;
    if (name == "Label22" || name == "Label24" || name == "Label26") {
        for (int k = 0; k <= kHighestNumber; ++k) {
            captions.push_back(std::to_string(k));
        }
    } else if (name == "Label29" || name == "Label31") {
        captions = {"1", "9", "10", "99", "100", "999", "1000", "9999"};
    } else if (!design.caption.empty()) {
        captions.emplace_back(design.caption);
    }
    return captions;
}

// Every label with every caption it can show, as the game's painter writes it: the painted label is its caption
// drawn whole, uncut, over what lies beneath, at a pixel size that fits the label. Returns how many captions were
// written smaller than designed, or -1 where one was not.
int checkEveryCaptionIsWrittenWhole()
{
    scene::Scene scene = scene::Scene::fromLayout();
    host::PictureCache pictures(host::BuiltInPictures::instance());
    const QPalette palette = QApplication::palette();
    // One label at a time, so that the texts of neighbouring labels do not mingle with its own.
    for (int place = 0; place < scene.size(); ++place) {
        if (scene.design(scene::ElementId{place}).kind == scene::ElementKind::Label) {
            scene.setVisible(scene::ElementId{place}, false);
        }
    }
    int shrunk = 0;
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementId label{place};
        const scene::ElementDesign& design = scene.design(label);
        if (design.kind != scene::ElementKind::Label) {
            continue;
        }
        const QRect box = host::qRectOf(design.rect);
        const QRect area = box.adjusted(-box.width(), -box.height(), box.width(), box.height());
        const QColor ink = design.foreColor.isButtonText ? palette.color(QPalette::Active, QPalette::ButtonText)
                                                         : QColor(design.foreColor.rgb.red, design.foreColor.rgb.green,
                                                                  design.foreColor.rgb.blue);
        const auto paint = [&scene, &pictures, &area, &palette] {
            return hosttest::paintedScene(scene, pictures, area, 1.0, palette);
        };
        for (const std::string& caption : captionsOf(design)) {
            const QString text = QString::fromStdString(caption);
            scene.setCaption(label, caption);
            const QImage beneath = paint();
            scene.setVisible(label, true);
            const QImage shown = paint();
            scene.setVisible(label, false);

            // Which pixel size, drawn without any cut, gives exactly what the game painted?
            QFont font = host::LabelFonts::designFont(design.font);
            const int designSize = font.pixelSize();
            bool found = false;
            for (int size = designSize; size >= 1 && !found; --size) {
                font.setPixelSize(size);
                QImage uncut = beneath;
                QPainter write(&uncut);
                write.translate(-area.topLeft());
                write.setPen(ink);
                write.setFont(font);
                write.drawText(box,
                               static_cast<int>(host::ScenePainter::textAlignment(design.alignment) | Qt::AlignTop) |
                                   Qt::TextSingleLine | Qt::TextDontClip,
                               text);
                write.end();
                found = uncut == shown;
            }
            const QString where = QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(design.name), text);
            if (!found) {
                qWarning("%s is not written whole at any size", qPrintable(where));
                return -1;
            }
            if (!host::LabelFonts::fits(font, text, box.size())) {
                qWarning("%s is written at %d px, too large for its label", qPrintable(where), font.pixelSize());
                return -1;
            }
            shrunk += font.pixelSize() < designSize ? 1 : 0;
        }
        scene.setCaption(label, design.caption);
    }
    return shrunk;
}

QString resolvedFamily()
{
    scene::FontDesign design;
    design.pointSize = 14.25;
    return QFontInfo(host::LabelFonts::designFont(design)).family();
}

} // namespace

class FontFallbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designFaceKeepsEveryDesignFont();
    void widerFaceWritesCaptionsSmallerToFit();
    void noFaceIsReportedAndTheWindowNeverShows();
};

void FontFallbackTest::designFaceKeepsEveryDesignFont()
{
    const QString family = resolvedFamily();
    QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"), qPrintable(family));
    QCOMPARE(host::LabelFonts::missingFaces(scene::Scene::fromLayout()), QString());
    QCOMPARE(checkEveryCaptionIsWrittenWhole(), 0);
}

void FontFallbackTest::widerFaceWritesCaptionsSmallerToFit()
{
    QCOMPARE(resolvedFamily(), QStringLiteral("DejaVu Sans"));
    // The game starts and plays as ever.
    hosttest::GameHarness harness;
    harness.random().pose(20, 0);
    harness.click("Image3");
    harness.clickNumber(20);
    QCOMPARE(harness.caption("Label26"), "20");
    QVERIFY(harness.report().messages().isEmpty());
    QCOMPARE(host::LabelFonts::missingFaces(harness.game().scene()), QString());
    // Some captions had to be written smaller (the score text, "20" in the subtraction row, the counters past
    // 999), and every one is written whole.
    const int shrunk = checkEveryCaptionIsWrittenWhole();
    QVERIFY2(shrunk > 0, qPrintable(QString::number(shrunk)));
}

void FontFallbackTest::noFaceIsReportedAndTheWindowNeverShows()
{
    QCOMPARE(resolvedFamily(), QString());
    hosttest::GameHarness harness(hosttest::GameHarness::Start::Later);
    const int status = hosttest::runGuarded([&harness] { return host::runGame(harness.window()); });
    QCOMPARE(status, host::Lifetime::kStatusFailed);
    QCOMPARE(harness.report().messages().size(), 1);
    QVERIFY2(harness.report().messages().front().contains(QStringLiteral("no font is installed")),
             qPrintable(harness.report().messages().front()));
    QVERIFY(!harness.window().isVisible());
    QCOMPARE(harness.caption("Label29"), "999"); // the load event never ran
}

QTEST_MAIN(FontFallbackTest)
#include "FontFallbackTest.moc"
