// What a click costs, from the mouse press to the repainted pixels in the window's backing store, in the first round
// of a new game and in later rounds; and a paint of the whole window. Run on the offscreen platform, at device pixel
// ratios 1 and 2 (each in a process of its own, started by this program).
#include "ElementNames.h"

#include "host/FailureReport.h"
#include "host/GameWindow.h"
#include "host/Geometry.h"
#include "host/Lifetime.h"
#include "logic/SeededRandom.h"
#include "logic/SystemClock.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::string_view kRatioVariable = "CONTALINO_BENCH_RATIO";

class NoReport final : public host::FailureReport {
public:
    void report(const QString& /*message*/) override {}
};

// A new game with its window shown and painted once.
class Session {
public:
    Session()
        : m_window(m_lifetime, scene::Scene::fromLayout(), std::make_unique<logic::SeededRandom>(),
                   std::make_unique<logic::SystemClock>())
    {
        m_window.session().start();
        m_window.show();
        static_cast<void>(QTest::qWaitForWindowExposed(&m_window));
        // The moments between the first frame and a child's first click.
        constexpr int kBeforeTheFirstClick = 20; // milliseconds
        QTest::qWait(kBeforeTheFirstClick);
    }

    // A left click at the middle of the element, and the repaint it causes, through to the backing store.
    void click(std::string_view name)
    {
        const scene::Scene& scene = m_window.session().game().scene();
        const QPoint centre = host::qRectOf(scene.design(scene.find(name)).rect).center();
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, centre);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    // The answer to the round now posed, right or wrong at random.
    void answer()
    {
        const int position = m_rounds++ % 2 == 0 ? static_cast<int>(m_answers() % 21) : 0;
        click(testsupport::numberLabel(position));
    }
    void paintWhole() { m_window.repaint(); }

private:
    NoReport m_report;
    host::Lifetime m_lifetime{m_report};
    host::GameWindow m_window;
    std::mt19937 m_answers{1};
    int m_rounds = 0;
};

void firstRoundStartClick(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            Session session;
            state.ResumeTiming();
            session.click("Image3");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void laterRoundStartClick(benchmark::State& state)
{
    Session session;
    session.click("Image3");
    session.answer();
    for (auto _ : state) {
        session.click("Image3");
        state.PauseTiming();
        session.answer();
        state.ResumeTiming();
    }
}

void laterRoundAnswerClick(benchmark::State& state)
{
    Session session;
    for (auto _ : state) {
        state.PauseTiming();
        session.click("Image3");
        state.ResumeTiming();
        session.answer();
    }
}

void wholeWindowPaint(benchmark::State& state)
{
    Session session;
    session.click("Image3");
    for (auto _ : state) {
        session.paintWhole();
    }
}

// The benchmarks at one ratio, in this process.
int runAtRatio(int argc, char** argv)
{
    const QApplication application(argc, argv);
    benchmark::RegisterBenchmark("start click, first round", firstRoundStartClick)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("start click, later rounds", laterRoundStartClick)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("answer click, later rounds", laterRoundAnswerClick)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("whole window paint", wholeWindowPaint)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kRatioVariable.data()) != nullptr) {
        return runAtRatio(argc, argv);
    }
    // Each ratio needs a process of its own: Qt takes the screen scale once, as it starts.
    int failures = 0;
    for (const char* ratio : {"1", "2"}) {
        std::printf("Device pixel ratio %s\n", ratio);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("QT_SCALE_FACTOR", ratio, 1);
            setenv(kRatioVariable.data(), ratio, 1);
            execv("/proc/self/exe", argv);
            _exit(1);
        }
        int status = 0;
        failures += child < 0 || waitpid(child, &status, 0) != child || status != 0 ? 1 : 0;
    }
    return failures == 0 ? 0 : 1;
}
