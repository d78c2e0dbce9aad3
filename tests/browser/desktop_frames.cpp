// Plays a script of rounds on the desktop game without a window and writes what its painter paints after each step,
// for the browser tests to hold the page to: the whole client area at a screen ratio as a PNG, and beside it the
// rectangles where text is written (device pixels), the game's state and the window's caption, as JSON.
//
//     desktop_frames RATIO FOLDER STEP...
//
// A step is "start" (the load event), "round:SECONDS" (the start picture clicked at that time of day, which seeds
// the round as the page's clock would), "answer:K" (the number K clicked), "time:SECONDS" (the clock set for a round
// that a key will start), "key:NAME" (Tab, BackTab, Left, Right, Enter or Space pressed) or "water" (the pointer
// pressed and released on the bare water). The frames are
// FOLDER/frame-N.png and FOLDER/frame-N.json, N counting the steps from 0.
#include "ElementNames.h"
#include "FixedClock.h"

#include "host/CatalogueSizes.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/ScenePainter.h"
#include "logic/Game.h"
#include "logic/Key.h"
#include "logic/PlayOutput.h"
#include "logic/PlaySession.h"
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
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// The session's answers that a frame does not show are let go; a failure is printed.
class FrameOutput final : public logic::PlayOutput {
public:
    void showTitle(std::string_view /*title*/) override {}
    void damage(const scene::PixelRegion& /*area*/) override {}
    void showCursor(std::string_view /*picture*/, int /*copyScale*/) override {}
    void pointToolTip(std::string_view /*tip*/, const scene::PixelRect& /*over*/) override {}
    void moveFocus(std::optional<scene::ElementId> /*element*/) override {}
    void updateButtons() override {}
    void announce(std::string_view /*text*/) override {}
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

// Where the painter writes text: each label's box, as far as its clip reaches, in device pixels.
QJsonArray textRects(const std::vector<scene::DrawStep>& steps, qreal ratio)
{
    QJsonArray rects;
    for (const scene::DrawStep& step : steps) {
        if (const auto* text = std::get_if<scene::TextDraw>(&step.what)) {
            const scene::PixelRect area = step.clip.intersected(text->box);
            rects.append(QJsonArray{qRound(area.left * ratio), qRound(area.top * ratio), qRound(area.width * ratio),
                                    qRound(area.height * ratio)});
        }
    }
    return rects;
}

bool writeFrame(const logic::PlaySession& session, host::PictureCache& pictures, qreal ratio, const QString& stem)
{
    const scene::PixelSize client = session.clientSize();
    const scene::PixelRect whole{0, 0, client.width, client.height};
    const std::vector<scene::DrawStep> steps = session.paint(std::span(&whole, 1), ratio);
    QImage image(host::PictureCache::deviceSize(QSize(client.width, client.height), ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        host::ScenePainter(pictures).paint(painter, steps, QApplication::palette());
    }
    QFile facts(stem + QStringLiteral(".json"));
    const QJsonObject frame{{"text", textRects(steps, ratio)},
                            {"state", stateOf(session.game())},
                            {"caption", QString::fromUtf8(session.game().scene().form().caption)}};
    constexpr int kFastest = 100; // the least compression: these frames are read once, at once
    return image.save(stem + QStringLiteral(".png"), "PNG", kFastest) && facts.open(QIODevice::WriteOnly) &&
           facts.write(QJsonDocument(frame).toJson()) > 0;
}

std::optional<logic::Key> keyNamed(const QString& name)
{
    static const std::map<QString, logic::Key> keys{
        {QStringLiteral("Tab"), logic::Key::Tab},     {QStringLiteral("BackTab"), logic::Key::BackTab},
        {QStringLiteral("Left"), logic::Key::Left},   {QStringLiteral("Right"), logic::Key::Right},
        {QStringLiteral("Enter"), logic::Key::Enter}, {QStringLiteral("Space"), logic::Key::Space},
    };
    const auto found = keys.find(name);
    return found == keys.end() ? std::nullopt : std::optional(found->second);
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
    FrameOutput output;
    auto clock = std::make_unique<testsupport::FixedClock>(0.0F);
    testsupport::FixedClock& time = *clock;
    const host::CatalogueSizes sizes;
    logic::PlaySession session(scene::Scene::fromLayout(), std::make_unique<logic::SeededRandom>(), std::move(clock),
                               sizes, output);
    const scene::Scene& scene = session.game().scene();
    host::PictureCache pictures(host::BuiltInPictures::instance());
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QStringList step = arguments[i].split(QLatin1Char(':'));
        const bool valued = step.size() == 2;
        if (step[0] == QLatin1String("start")) {
            session.start();
        } else if ((step[0] == QLatin1String("round") || step[0] == QLatin1String("time")) && valued) {
            time.advance(step[1].toFloat() - time.secondsSinceMidnight());
            if (step[0] == QLatin1String("round")) {
                session.activate(scene.find("Image3"));
            }
        } else if (step[0] == QLatin1String("answer") && valued) {
            session.activate(scene.find(testsupport::numberLabel(step[1].toInt())));
        } else if (step[0] == QLatin1String("key") && valued && keyNamed(step[1]).has_value()) {
            session.key(*keyNamed(step[1]));
        } else if (step[0] == QLatin1String("water")) {
            // A press and release of the pointer on the bare water: it clicks nothing, and takes the ring away.
            constexpr scene::PixelPoint kWater{300, 60};
            session.press(kWater);
            session.release(kWater);
        } else {
            std::fprintf(stderr, "desktop_frames: unknown step %s\n", qPrintable(arguments[i]));
            return 2;
        }
        const QString stem = QStringLiteral("%1/frame-%2").arg(folder).arg(i - 3);
        if (session.game().ended() || !writeFrame(session, pictures, ratio, stem)) {
            return 1;
        }
    }
    return 0;
}
