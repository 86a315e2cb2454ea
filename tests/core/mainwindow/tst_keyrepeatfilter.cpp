#include "keyrepeatfilter.h"

#include <QRegularExpression>
#include <QTest>

// The repeat filter as a table of key event sequences. A step is "+KEY@ms"
// (a press) or "-KEY@ms" (a release), "^" after the key for Ctrl held, "r"
// after the time for the toolkit's repeat mark; "wait" is the end of the
// wait. The releases of F8 and 1 act; those of A and Up do nothing. The
// result is every stroke let through, in order, written the same way.
class TestKeyRepeatFilter : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
};

namespace {

const QHash<QString, int> keys{{QStringLiteral("F8"), Qt::Key_F8},
                               {QStringLiteral("1"), Qt::Key_1},
                               {QStringLiteral("A"), Qt::Key_A},
                               {QStringLiteral("Up"), Qt::Key_Up}};

KeyStroke parse(const QString &step)
{
    static const QRegularExpression form(QStringLiteral("^([+-])(\\w+)(\\^?)@(\\d+)(r?)$"));
    const QRegularExpressionMatch m = form.match(step);
    if (!m.hasMatch() || !keys.contains(m.captured(2)))
        qFatal("bad step %s", qPrintable(step));
    return KeyStroke{m.captured(1) == QLatin1String("+"), keys.value(m.captured(2)),
                     m.captured(3).isEmpty() ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                     m.captured(4).toULongLong(), !m.captured(5).isEmpty()};
}

QString written(const KeyStroke &s)
{
    return QStringLiteral("%1%2%3@%4%5")
        .arg(s.down ? QLatin1Char('+') : QLatin1Char('-'))
        .arg(keys.key(s.key))
        .arg(s.modifiers & Qt::ControlModifier ? QStringLiteral("^") : QString())
        .arg(s.timestamp)
        .arg(s.autoRepeat ? QStringLiteral("r") : QString());
}

bool releaseActs(const KeyStroke &s)
{
    return !s.down && (s.key == Qt::Key_F8 || s.key == Qt::Key_1);
}

} // namespace

void TestKeyRepeatFilter::sequences_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("through");

    QTest::newRow("held F8, repeats unmarked: one release, at the end")
        << "+F8@100 -F8@700 +F8@700 -F8@740 +F8@740 -F8@900 wait" << "+F8@100 +F8@700r +F8@740r -F8@900";
    QTest::newRow("held F8, repeats marked: all at once")
        << "+F8@100 -F8@700r +F8@700r -F8@900 wait" << "+F8@100 -F8@700r +F8@700r -F8@900";
    QTest::newRow("two quick taps are two presses and two releases")
        << "+F8@100 -F8@150 +F8@300 -F8@350 wait" << "+F8@100 -F8@150 +F8@300 -F8@350";
    QTest::newRow("the same time on another key is no repeat")
        << "+F8@100 -F8@200 +A@200 -A@260" << "+F8@100 -F8@200 +A@200 -A@260";
    QTest::newRow("a release kept back comes before the next release")
        << "+F8@100 +1@150 -F8@200 -1@210 wait" << "+F8@100 +1@150 -F8@200 -1@210";
    QTest::newRow("a held digit repeats unmarked: one release")
        << "+1@100 -1@600 +1@600 -1@800 wait" << "+1@100 +1@600r -1@800";
    QTest::newRow("the modifiers of a kept release stay")
        << "+F8^@100 -F8^@300 wait" << "+F8^@100 -F8^@300";
    QTest::newRow("the Ctrl of the repeating press stays")
        << "+F8@100 -F8@300 +F8^@300 -F8^@400 wait" << "+F8@100 +F8^@300r -F8^@400";
    QTest::newRow("a release whose key does nothing is not kept")
        << "+Up@100 -Up@200 +Up@200 -Up@300" << "+Up@100 -Up@200 +Up@200 -Up@300";
    QTest::newRow("without a time a release acts at once")
        << "+F8@0 -F8@0 +F8@0 -F8@0" << "+F8@0 -F8@0 +F8@0 -F8@0";
    QTest::newRow("the end of a wait with nothing kept gives nothing") << "+F8@100 wait wait" << "+F8@100";
}

void TestKeyRepeatFilter::sequences()
{
    QFETCH(QString, steps);
    QFETCH(QString, through);

    KeyRepeatFilter filter;
    QStringList out;
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("wait")) {
            if (const std::optional<KeyStroke> kept = filter.waitEnded())
                out.append(written(*kept));
            QVERIFY(!filter.waiting());
            continue;
        }
        const KeyStroke stroke = parse(step);
        for (const KeyStroke &s : filter.take(stroke, releaseActs(stroke)))
            out.append(written(s));
        // Only a timed, unmarked release that acts is kept back.
        QCOMPARE(filter.waiting(), releaseActs(stroke) && !stroke.autoRepeat && stroke.timestamp != 0);
    }
    QCOMPARE(out.join(QLatin1Char(' ')), through);
}

QTEST_APPLESS_MAIN(TestKeyRepeatFilter)
#include "tst_keyrepeatfilter.moc"
