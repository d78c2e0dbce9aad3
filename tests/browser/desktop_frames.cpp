// Plays a script of rounds on the desktop game without a window and writes what its painter paints after each step,
// for the browser tests to hold the page to: the whole client area at a screen ratio as a PNG, and beside it the
// rectangles where text is written (device pixels), the game's state and the window's caption, as JSON.
//
//     desktop_frames RATIO FOLDER STEP...
//
// A step is "start" (the load event), "round:SECONDS" (the start picture clicked at that time of day, which seeds
// the round as the page's clock would), or "answer:K" (the number K clicked). The frames are FOLDER/frame-N.png and
// FOLDER/frame-N.json, N counting the steps from 0.
#include "ElementNames.h"
#include "FixedClock.h"

#include "host/CatalogueSizes.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/ScenePainter.h"
#include "logic/Game.h"
#include "logic/GameEnd.h"
#include "logic/SeededRandom.h"
#include "scene/DrawStep.h"
#include "scene/PixelRegion.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

namespace {

class PrintedEnd final : public logic::GameEnd {
public:
    void played() override {}
    void failed(std::string_view message) override
    {
        std::fprintf(stderr, "game failed: %.*s\n", static_cast<int>(message.size()), message.data());
    }
};

QJsonObject stateOf(const logic::Game& game)
{
    const logic::FormVariables& vars = game.state().variables;
    return {
        {"n1", vars.n1}, {"n2", vars.n2}, {"somma", vars.somma}, {"mosche", vars.mosche}, {"cattura", vars.cattura}};
}

// Where the painter writes text over the whole client area: each label's box, as far as its clip reaches.
QJsonArray textRects(const scene::Scene& scene, qreal ratio)
{
    const host::CatalogueSizes sizes;
    const scene::PixelSize client = scene.clientSize();
    QJsonArray rects;
    for (const scene::DrawStep& step :
         scene::SceneDrawing(scene, sizes)
             .steps(scene::PixelRegion({0, 0, client.width, client.height}).rects(), ratio)) {
        if (const auto* text = std::get_if<scene::TextDraw>(&step.what)) {
            const scene::PixelRect area = step.clip.intersected(text->box);
            rects.append(QJsonArray{qRound(area.left * ratio), qRound(area.top * ratio), qRound(area.width * ratio),
                                    qRound(area.height * ratio)});
        }
    }
    return rects;
}

bool writeFrame(const logic::Game& game, host::PictureCache& pictures, qreal ratio, const QString& stem)
{
    const scene::PixelSize client = game.scene().clientSize();
    QImage image(host::PictureCache::deviceSize(QSize(client.width, client.height), ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        const host::CatalogueSizes sizes;
        const scene::PixelRect whole{0, 0, client.width, client.height};
        host::ScenePainter(pictures).paint(painter,
                                           scene::SceneDrawing(game.scene(), sizes).steps(std::span(&whole, 1), ratio),
                                           QApplication::palette());
    }
    QFile facts(stem + QStringLiteral(".json"));
    const QJsonObject frame{{"text", textRects(game.scene(), ratio)},
                            {"state", stateOf(game)},
                            {"caption", QString::fromUtf8(game.scene().form().caption)}};
    constexpr int kFastest = 100; // the least compression: these frames are read once, at once
    return image.save(stem + QStringLiteral(".png"), "PNG", kFastest) && facts.open(QIODevice::WriteOnly) &&
           facts.write(QJsonDocument(frame).toJson()) > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: desktop_frames RATIO FOLDER STEP...\n", stderr);
        return 2;
    }
    const qreal ratio = arguments[1].toDouble();
    const QString folder = arguments[2];
    PrintedEnd end;
    auto clock = std::make_unique<testsupport::FixedClock>(0.0F);
    testsupport::FixedClock& time = *clock;
    logic::Game game(scene::Scene::fromLayout(), std::make_unique<logic::SeededRandom>(), std::move(clock), end);
    host::PictureCache pictures(host::BuiltInPictures::instance());
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QStringList step = arguments[i].split(QLatin1Char(':'));
        if (step[0] == QLatin1String("start")) {
            game.start();
        } else if (step[0] == QLatin1String("round") && step.size() == 2) {
            time.advance(step[1].toFloat() - time.secondsSinceMidnight());
            game.click(game.scene().find("Image3"));
        } else if (step[0] == QLatin1String("answer") && step.size() == 2) {
            game.click(game.scene().find(testsupport::numberLabel(step[1].toInt())));
        } else {
            std::fprintf(stderr, "desktop_frames: unknown step %s\n", qPrintable(arguments[i]));
            return 2;
        }
        if (game.ended() || !writeFrame(game, pictures, ratio, QStringLiteral("%1/frame-%2").arg(folder).arg(i - 3))) {
            return 1;
        }
    }
    return 0;
}
