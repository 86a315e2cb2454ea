// The Math Evaluator window: Evaluate on the stored example, from the click
// on the button to the result painted in the window.
#include "mathevaluatorwindow.h"
#include "mathsession.h"
#include "popupcommands.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_EvaluateWindow(benchmark::State &state)
{
    TestApp t;
    MathSession &session = t.app.math();
    MathEvaluatorWindow window(session, PopupCommands{t.app.commands(), t.app.runner()});
    session.openMathEvaluator();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto *evaluate = qobject_cast<QPushButton *>(window.control(QStringLiteral("Command1")));
    auto *example = qobject_cast<QPushButton *>(window.control(QStringLiteral("Command7")));
    auto *result = qobject_cast<QLabel *>(window.control(QStringLiteral("Label3")));
    QTest::mouseClick(example, Qt::LeftButton);
    QCoreApplication::processEvents();

    for (auto _ : state) {
        QTest::mouseClick(evaluate, Qt::LeftButton);
        // The result area and the standardised form repaint.
        QCoreApplication::processEvents();
    }
    if (result->text() != QStringLiteral("\n        0.350980360306356"))
        state.SkipWithError("the window did not show the example's result");
}
BENCHMARK(BM_EvaluateWindow)->Unit(benchmark::kMicrosecond);

} // namespace
