// The steps that work on the expression text before it is split.

#include "textsteps.h"
#include "testsupport.h"

#include <QtTest>

using namespace matheval;

class TestTextSteps : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data();
    void normalise();
    void checkCharacters_data();
    void checkCharacters();
    void checkLayout_data();
    void checkLayout();
};

// The text as the pipeline prepares it: parentheses spaced out, then spacing normalised.
static std::string prepared(const QString &text)
{
    return normaliseSpacing(spaceParentheses(text.toStdString()));
}

void TestTextSteps::normalise_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised");

    QTest::newRow("only blanks") << "   " << "";
    QTest::newRow("upper case") << "SIN(Pi)" << "sin ( pi )";
    QTest::newRow("runs of blanks") << "1  +\r\n 2" << "1 + 2";
    QTest::newRow("leading and trailing") << " \n2 * 3\r " << "2 * 3";
    QTest::newRow("nested parentheses") << "((1))" << "( ( 1 ) )";
    QTest::newRow("tab stays") << "1\t+ 2" << "1\t+ 2";
    QTest::newRow("stored example")
        << "int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)"
        << "int ( 57 ^ 2.09 ) mod 3 - sin ( 0.1736 + pi / 3 ) + 1 / ( 1 - 1 / 1.067 ^ 23 )";
}

void TestTextSteps::normalise()
{
    QFETCH(QString, text);
    QFETCH(QString, normalised);
    QCOMPARE(q(prepared(text)), normalised);
}

void TestTextSteps::checkCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    QTest::newRow("all allowed") << "abcxyz 0189 .+-*/\\^()<>" << 0;
    QTest::newRow("hash") << "2 # 3" << 3;
    QTest::newRow("counted after spacing") << "(1+2)#" << 9;
    QTest::newRow("tab") << "1\t2" << 2;
    QTest::newRow("comma") << "1,5" << 2;
    QTest::newRow("first of several") << "a=b=c" << 2;
    QTest::newRow("non-ascii letter") << "2 \xc3\xa9" << 3;
}

void TestTextSteps::checkCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    const CharacterCheck check = matheval::checkCharacters(prepared(text));
    QCOMPARE(check.position, position);
    const QString message = position ? QStringLiteral("Invalid character at position %1").arg(position)
                                     : QString();
    QCOMPARE(q(check.message), message);
}

void TestTextSteps::checkLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("500 characters") << QString(500, QLatin1Char('1')) << "";
    QTest::newRow("501 characters") << QString(501, QLatin1Char('1')) << "Expression too long";
    QTest::newRow("too long wins over parentheses") << QString(501, QLatin1Char(')'))
                                                    << "Expression too long";
    QTest::newRow("closing first") << ")1(" << "Syntax - misplaced parenthesis";
    QTest::newRow("unbalanced") << "((1)" << "Syntax - unbalanced parentheses";
    QTest::newRow("point before bracket") << "(5.)" << "Syntax - misplaced decimal point";
    QTest::newRow("point before space") << "5. + 1" << "Syntax - misplaced decimal point";
    QTest::newRow("point at the end") << "1 + 5." << "";
    QTest::newRow("plus minus") << "1 +-2" << "Syntax - adjacent signs";
    QTest::newRow("minus plus") << "3 -+ 4" << "Syntax - adjacent signs";
    QTest::newRow("double minus") << "3 --4" << "Syntax - adjacent signs";
    QTest::newRow("double plus") << "3 ++4" << "Syntax - adjacent signs";
    QTest::newRow("signs apart") << "1 + -2" << "";
    QTest::newRow("parentheses before signs") << "(1 +-2" << "Syntax - unbalanced parentheses";
}

void TestTextSteps::checkLayout()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(q(matheval::checkLayout(prepared(text))), message);
}

QTEST_APPLESS_MAIN(TestTextSteps)
#include "tst_textsteps.moc"
