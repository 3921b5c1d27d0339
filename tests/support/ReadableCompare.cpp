// The readable form of a text in a QtTest failure.
#include "support/ReadableCompare.h"

#include <cstring>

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

// QtTest frees what the callback returns with delete[].
const char* Owned(const QByteArray& bytes)
{
    char* copy = new char[std::size_t(bytes.size()) + 1];
    // The extra byte is the terminating null that QByteArray keeps after its data.
    std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()) + 1);
    return copy;
}

template <typename T>
bool Report(const T& actual, const T& expected, const char* actualExpr, const char* expectedExpr,
            const char* file, int line)
{
    return QTest::compare_helper(actual == expected, "Compared values are not the same",
                                 [&] { return Owned(Shown(actual)); }, [&] { return Owned(Shown(expected)); },
                                 actualExpr, expectedExpr, file, line);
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
