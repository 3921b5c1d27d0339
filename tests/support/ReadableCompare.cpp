// The readable form of a text in a QtTest failure.
#include "support/ReadableCompare.h"

namespace testing {
namespace {

// Turns two unequal texts or string lists into a QtTest failure that shows them in readable UTF-8.
// Both CompareTexts overloads go through Report, which decides by == and hands QtTest two
// callbacks; these pick the Shown overload for the type and copy its bytes with Owned. The bool
// that comes back is what the QCOMPARE macro tests to leave the test function.
QByteArray Shown(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return '"' + escaped.toUtf8() + '"';
}

QByteArray Shown(const QStringList& list)
{
    // The quotes round each element keep ("a, b") and ("a", "b") apart; an empty list shows as ().
    QByteArray out = "(";
    for (qsizetype i = 0; i < list.size(); ++i)
        out += (i ? ", " : "") + Shown(list[i]);
    return out + ")";
}

// Written out as QtTest's own comparison does, through QFAIL's public entry: QtTest's helper that
// takes the two values' strings changed its signature between Qt 6.4 and Qt 6.8.
template <typename T>
bool Report(const T& actual, const T& expected, const char* actualExpr, const char* expectedExpr,
            const char* file, int line)
{
    if (actual == expected)
        return true;
    const QByteArray message = QByteArray("Compared values are not the same\n   Actual   (") + actualExpr +
                               "): " + Shown(actual) + "\n   Expected (" + expectedExpr + "): " + Shown(expected);
    QTest::qFail(message.constData(), file, line);
    return false;
}

} // namespace

bool CompareTexts(const QString& actual, const QString& expected, const char* actualExpr,
                  const char* expectedExpr, const char* file, int line)
{
    return Report(actual, expected, actualExpr, expectedExpr, file, line);
}

bool CompareTexts(const QStringList& actual, const QStringList& expected, const char* actualExpr,
                  const char* expectedExpr, const char* file, int line)
{
    return Report(actual, expected, actualExpr, expectedExpr, file, line);
}

} // namespace testing
