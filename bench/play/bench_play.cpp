// Play through the real window and handlers (offscreen): the whole 11-crossing solution, one
// click with its repaint, and one crossing when the log is short and when it is long.
#include "support/GameFixture.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace testing;

namespace {

std::unique_ptr<desktop::FrmMain> NewWindow()
{
    auto window = std::make_unique<desktop::FrmMain>();
    window->show();
    // Start-up ends once the window has its icon, which it takes after its first frame.
    while (window->windowIcon().isNull())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window;
}

void BM_Solution(benchmark::State& state)
{
    const std::vector<ScenarioStep> solution = ShortestSolution();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = NewWindow();
        auto recorder = std::make_unique<MsgBoxRecorder>(*window);
        state.ResumeTiming();
        for (const ScenarioStep& step : solution)
            Play(*window, step);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (window->Puzzle().MoveCount != 11)
            state.SkipWithError("the solution did not win");
        recorder.reset();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Solution)->Unit(benchmark::kMicrosecond);

void BM_ClickWithRepaint(benchmark::State& state)
{
    auto window = NewWindow();
    MsgBoxRecorder recorder(*window);
    for (auto _ : state) {
        ClickPiece(*window, 5);
        // The border's repaint into the window's backing store, as the event loop does it.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ClickWithRepaint)->Unit(benchmark::kMicrosecond);

// One crossing (a mark and the boat, by mouse) with its repaint, after state.range(0) crossings.
void BM_CrossingAfter(benchmark::State& state)
{
    auto window = NewWindow();
    MsgBoxRecorder recorder(*window);
    for (int n = 0; n < state.range(0); ++n) {
        window->Puzzle().Label1_Click(3);
        window->Puzzle().lblLodka_Click();
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        ClickPiece(*window, 3);
        ClickBoat(*window);
        QCoreApplication::processEvents();
    }
}
// A fixed number of crossings, so that the log stays near the length being measured.
BENCHMARK(BM_CrossingAfter)->Arg(100)->Arg(30000)->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                microseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const auto& m = collector.microseconds;
    auto at = [&](const std::string& name) { return m.count(name) ? m.at(name) : -1.0; };
    const double solution = at("BM_Solution"), shortLog = at("BM_CrossingAfter/100/iterations:400/repeats:5_median"),
                 longLog = at("BM_CrossingAfter/30000/iterations:400/repeats:5_median");
    std::printf("\nsolution (11 crossings by mouse): %.0f us (target under 1000 us)\n", solution);
    std::printf("one click with its repaint: %.0f us\n", at("BM_ClickWithRepaint"));
    std::printf("crossing after 100: %.0f us, after 30000: %.0f us\n", shortLog, longLog);
    std::printf("ratio crossing@30000 / crossing@100: %.2f (target at most 1.50)\n", longLog / shortLog);
    return 0;
}
