// Reading and writing number texts: the forms every token, variable value
// and result passes through.

#include "numbertext.h"
#include "testsupport.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace matheval;

// Checks the conversions between double and text in both directions. readNumberChecked() takes the
// number at the start of a text and reports overflow, isNumberText() judges the whole text, and
// numberToText() and signedNumberText() write up to fifteen digits. The last test joins the
// directions: a written text has to read back as the same rounded value. Several slots are named
// like the functions they test, so the calls need the matheval:: prefix; without it they would
// find the slot.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_data();
    void readNumber();
    void readNumberTooLarge_data();
    void readNumberTooLarge();
    void isNumberText_data();
    void isNumberText();
    void numberToText_data();
    void numberToText();
    void signedNumberText_data();
    void signedNumberText();
    void writtenTextsReadBack();
};

// Reading takes the number at the start and ignores the rest, so 12abc gives 12; without digits
// the value is 0. An E counts just with digits behind it: 3E and 3E+x both give 3.
void TestNumberText::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("point without fraction") << "5." << 5.0;
    QTest::newRow("point without integer") << ".5" << 0.5;
    QTest::newRow("negative point") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+2.5" << 2.5;
    QTest::newRow("stops at a second sign") << "1-2" << 1.0;
    QTest::newRow("stops at a second point") << "1.2.3" << 1.2;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("exponent upper") << "1.5E+15" << 1.5e15;
    QTest::newRow("exponent lower") << "2.5e-07" << 2.5e-7;
    QTest::newRow("exponent without sign") << "3E2" << 300.0;
    QTest::newRow("exponent letter without digits") << "3E" << 3.0;
    QTest::newRow("exponent sign without digits") << "3E+x" << 3.0;
    QTest::newRow("trailing text") << "12abc" << 12.0;
    // A value too small for a double is not an overflow: it becomes 0 and the flag stays off.
    QTest::newRow("below the smallest double reads zero") << "1E-400" << 0.0;
    QTest::newRow("long fraction of zeros") << "0." + QString(400, QLatin1Char('0')) + "1" << 0.0;
}

void TestNumberText::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const ReadResult result = readNumberChecked(text.toStdString());
    // QCOMPARE allows doubles a tiny relative difference, but where 0 is expected nothing except 0
    // passes.
    QCOMPARE(result.value, value);
    QVERIFY(!result.overflow);
    QCOMPARE(matheval::readNumber(text.toStdString()), value);
}

// The largest double is about 1.8E+308; digits alone or an exponent can pass it. The twenty nines
// of the huge exponent do not fit a 64-bit integer either, so collecting them must not wrap
// around.
void TestNumberText::readNumberTooLarge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");

    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << false;
    QTest::newRow("negative 400 digits") << "-" + QString(400, QLatin1Char('9')) << true;
    QTest::newRow("exponent beyond range") << "1E+309" << false;
    QTest::newRow("huge exponent") << "1E+99999999999999999999" << false;
    QTest::newRow("digits after many zeros") << "0000" + QString(320, QLatin1Char('1')) << false;
}

void TestNumberText::readNumberTooLarge()
{
    QFETCH(QString, text);
    QFETCH(bool, negative);
    const ReadResult result = readNumberChecked(text.toStdString());
    QVERIFY(result.overflow);
    QVERIFY(std::isinf(result.value));
    // The infinity has to keep the sign of the text.
    QCOMPARE(result.value < 0, negative);
}

// This rule differs from reading: exponent form is refused although readNumber() takes it, and a
// text without a digit fails. 1-2 passes, but reads as 1.
void TestNumberText::isNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");

    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative zero") << "-0" << true;
    QTest::newRow("zero point zero") << "0.0" << true;
    QTest::newRow("digits") << "12" << true;
    QTest::newRow("trailing sign") << "5-" << true;
    QTest::newRow("one minus two") << "1-2" << true;
    QTest::newRow("point alone") << "." << false;
    QTest::newRow("minus alone") << "-" << false;
    QTest::newRow("plus alone") << "+" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("two signs") << "--5" << false;
    QTest::newRow("exponent form") << "1E+15" << false;
    QTest::newRow("letter") << "x" << false;
    QTest::newRow("space inside") << "1 2" << false;
}

void TestNumberText::isNumberText()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(matheval::isNumberText(text.toStdString()), number);
}

// Plain form reaches from 0.0001 to just below 1E+15, and zero is plain too; other sizes get an
// exponent of at least two digits.
void TestNumberText::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << 3.0 << "3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    // As a double the sum is 0.30000000000000004; fifteen digits drop the error.
    QTest::newRow("sum with binary error") << 0.1 + 0.2 << "0.3";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("negative half") << -0.5 << "-0.5";
    QTest::newRow("trailing zeros dropped") << 1.5 << "1.5";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    // Rounding comes before the choice of form: fifteen digits turn this value into 1E+15, which
    // is no longer plain.
    QTest::newRow("rounds into exponent form") << 999999999999999.6 << "1E+15";
    QTest::newRow("ten to fifteen") << 1e15 << "1E+15";
    QTest::newRow("long mantissa") << 12345678901234567890.0 << "1.23456789012346E+19";
    QTest::newRow("negative exponent form") << -1e15 << "-1E+15";
    QTest::newRow("smallest plain") << 0.0001 << "0.0001";
    QTest::newRow("just below plain") << 0.00001 << "1E-05";
    QTest::newRow("small with mantissa") << 2.5e-7 << "2.5E-07";
    QTest::newRow("three digit exponent") << 1e300 << "1E+300";
    QTest::newRow("three digit negative exponent") << -1.5e-300 << "-1.5E-300";
    QTest::newRow("large plain") << 123456789012345.0 << "123456789012345";
    QTest::newRow("rounded to fifteen") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("plain with fraction") << 4674.96591026469 << "4674.96591026469";
}

void TestNumberText::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(q(matheval::numberToText(value)), text);
}

// A blank stands where a negative number has its minus, and the zero before the point is dropped:
// 0.5 becomes " .5" and -0.5 becomes "-.5".
void TestNumberText::signedNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("positive fraction") << 0.5 << " .5";
    QTest::newRow("negative fraction") << -0.5 << "-.5";
    QTest::newRow("positive integer") << 4674.0 << " 4674";
    QTest::newRow("negative integer") << -3.0 << "-3";
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("sine value") << 0.939373132691334 << " .939373132691334";
    QTest::newRow("exponent form") << 1e15 << " 1E+15";
    QTest::newRow("small negative") << -0.0012 << "-.0012";
}

void TestNumberText::signedNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(q(matheval::signedNumberText(value)), text);
}

void TestNumberText::writtenTextsReadBack()
{
    // Every text written must read back as the value rounded to 15 digits,
    // or the next step would compute with a different number.
    const double values[] = {1.0 / 3.0, -2.0 / 7.0, 6.02214076e23, 1.602e-19, 4.9e-324,
                             1.7976931348623e308, 123.456, -0.0001, 99999.99999};
    for (double value : values) {
        const std::string text = matheval::numberToText(value);
        const double back = matheval::readNumber(text);
        // Writing the value read back must give the same text, so further rounds change nothing.
        QCOMPARE(q(matheval::numberToText(back)), q(text));
        // Rounding to fifteen digits moves a value by at most 5E-15 of its size, within the bound
        // of 1E-14. For 4.9e-324 the bound itself underflows to 0, so that value has to come back
        // exactly.
        QVERIFY2(std::fabs(back - value) <= std::fabs(value) * 1e-14, text.c_str());
    }
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
