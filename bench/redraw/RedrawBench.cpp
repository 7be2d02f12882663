// Shows that a redraw of the list costs the same at any length: REFscreen
// of a maximised list with N rows against the same list with 100 rows, the
// full layout pass with its repaint, and a thumb drag over the N rows.
#include "bench/support/BenchSupport.h"
#include "filelist/widgets/ListPlus.h"
#include "filelist/widgets/ListPlus1Definition.h"
#include "scrollbar/RealvScroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// A maximised main window on a 1920 x 1080 screen gives its list this size.
constexpr QSize kMaximised(1910, 860);
constexpr int kRepeats = 101;

RowTexts rowsOf(std::int64_t count) {
    RowTexts rows;
    rows.reserve(std::size_t(count), std::size_t(count) * 96);
    QByteArray row;
    for (std::int64_t i = 0; i < count; ++i) {
        row = "3/14/2024 10:" + QByteArray::number(10 + i % 50) +
              ":07 PM|3/15/2024 9:" + QByteArray::number(10 + i % 50) + ":41 AM|IMG_" +
              QByteArray::number(i) + ".jpg|New_Filename_" + QByteArray::number(i + 1) + ".jpg|" +
              QByteArray::number(1000 + i % 90000) + ",512";
        rows.appendUtf8(row);
    }
    return rows;
}

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

template <typename F> double medianMs(F&& work) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i)
        times.push_back(bench::seconds(work) * 1000);
    return median(std::move(times));
}

// Medians of two redraws measured in turns, so warm-up and drift hit both.
std::pair<double, double> alternatingMs(ListPlus& a, ListPlus& b) {
    std::vector<double> first, second;
    for (int i = 0; i < kRepeats; ++i) {
        first.push_back(bench::seconds([&] { a.REFscreen(); }) * 1000);
        second.push_back(bench::seconds([&] { b.REFscreen(); }) * 1000);
    }
    return {median(std::move(first)), median(std::move(second))};
}

void setUp(ListPlus& list, const RowTexts& rows) {
    list.readProperties(listPlus1Properties());
    list.setCSelect(5);
    list.resize(kMaximised);
    list.show();
    list.model().AddArray(rows);
}

void mouseOn(QWidget* target, QEvent::Type type, int y, Qt::MouseButtons held) {
    const QPointF at(12, y);
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
    QCoreApplication::sendEvent(target, &event);
}

struct DragTimes {
    double meanMs = 0;
    double worstMs = 0;
    qint32 lastValue = 0;
};

// Grabs the thumb and drags it from the top to the bottom in even steps.
DragTimes dragThumb(RealvScroll* bar) {
    const int steps = 200;
    mouseOn(bar, QEvent::MouseButtonPress, bar->state().ThumbTop + 2, Qt::LeftButton);
    DragTimes times;
    for (int s = 0; s <= steps; ++s) {
        const int y = 17 + (bar->height() - 18) * s / steps;
        const double ms =
            bench::seconds([&] { mouseOn(bar, QEvent::MouseMove, y, Qt::LeftButton); }) * 1000;
        times.meanMs += ms / (steps + 1);
        times.worstMs = std::max(times.worstMs, ms);
    }
    mouseOn(bar, QEvent::MouseButtonRelease, bar->height() - 17, Qt::NoButton);
    times.lastValue = bar->Value();
    return times;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv);

    ListPlus baseline;
    setUp(baseline, rowsOf(100));
    ListPlus list;
    setUp(list, rowsOf(count));
    for (int i = 0; i < 20; ++i) { // glyph caches
        baseline.REFscreen();
        list.REFscreen();
    }
    const auto [small, large] = alternatingMs(baseline, list);
    const double full = medianMs([&] {
        list.UserControl_Resize();
        list.repaint();
    });
    // The middle of the listing, where every row text is at its longest.
    list.sBar()->setValue(list.sBar()->ValueMax() / 2);
    const double middle = medianMs([&] { list.REFscreen(); });
    list.sBar()->setValue(0);
    const DragTimes drag = dragThumb(list.sBar());

    std::printf("rows: %lld\n", static_cast<long long>(list.model().ItemTotal()) + 1);
    std::printf("rows_shown: %d\n", list.sBar()->ValueLargeChange());
    std::printf("drag_end_value: %d of %d\n", drag.lastValue, list.sBar()->ValueMax());
    bench::figure("refscreen_100_rows_ms", small);
    bench::figure("refscreen_n_rows_ms", large);
    bench::figure("ratio_redraw", large / small);
    bench::figure("refscreen_n_rows_middle_ms", middle);
    bench::figure("full_redraw_maximised_ms", full);
    bench::figure("thumb_drag_step_mean_ms", drag.meanMs);
    bench::figure("thumb_drag_step_worst_ms", drag.worstMs);
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return 0;
}
