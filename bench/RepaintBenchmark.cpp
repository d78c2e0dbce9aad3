// How much a repaint of the changed elements alone saves over repainting the whole window.
#include "host/FailureReport.h"
#include "host/Game.h"
#include "host/GameWindow.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/ScenePainter.h"
#include "logic/SeededRandom.h"
#include "logic/SystemClock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

class NoReport final : public host::FailureReport {
public:
    void report(const QString& /*message*/) override {}
};

// A game in its first round, drawn into an image of the client area at a device pixel ratio.
class Canvas {
public:
    explicit Canvas(qreal ratio)
        : m_game(std::make_unique<logic::SeededRandom>(), std::make_unique<logic::SystemClock>(), m_report),
          m_painter(m_game.scene(), m_pictures),
          m_image(host::PictureCache::deviceSize(host::GameWindow::designSize(), ratio),
                  QImage::Format_ARGB32_Premultiplied)
    {
        m_image.setDevicePixelRatio(ratio);
        m_game.start();
        m_game.click(m_game.scene().find("Image3"));
        paint(whole()); // the pictures are scaled once, before any measuring
    }

    void paint(const QRect& area)
    {
        QPainter painter(&m_image);
        m_painter.paint(painter, area, QApplication::palette());
    }
    [[nodiscard]] QRect whole() const { return {QPoint(), host::GameWindow::designSize()}; }
    // What a click on a number changes most: the answer after the equals sign.
    [[nodiscard]] QRect answerLabel() const { return m_painter.damageRect(m_game.scene().find("Label26")); }

private:
    NoReport m_report;
    host::Game m_game;
    host::PictureCache m_pictures{host::BuiltInPictures::instance()};
    host::ScenePainter m_painter;
    QImage m_image;
};

void fullRepaint(benchmark::State& state)
{
    Canvas canvas(static_cast<qreal>(state.range(0)));
    const QRect area = canvas.whole();
    for (auto _ : state) {
        canvas.paint(area);
    }
}

void oneElementRepaint(benchmark::State& state)
{
    Canvas canvas(static_cast<qreal>(state.range(0)));
    const QRect area = canvas.answerLabel();
    for (auto _ : state) {
        canvas.paint(area);
    }
}

BENCHMARK(fullRepaint)->Arg(1)->Arg(2);
BENCHMARK(oneElementRepaint)->Arg(1)->Arg(2);

// Prints, after the usual table, how many times longer a full repaint takes than a repaint of one element.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* ratio : {"1", "2"}) {
            const auto full = m_times.find(std::string("fullRepaint/") + ratio);
            const auto one = m_times.find(std::string("oneElementRepaint/") + ratio);
            if (full != m_times.end() && one != m_times.end() && one->second > 0.0) {
                std::printf("device pixel ratio %s: full repaint / one-element repaint = %.1f\n", ratio,
                            full->second / one->second);
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    static char programName[] = "repaint_benchmark";
    static char* qtArguments[] = {programName, nullptr};
    static int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, qtArguments);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
