// QCOMPARE for the QtTest suites that prints a differing text as UTF-8, not as QtTest's \uXXXX
// escapes, which make a Russian log line unreadable; every other comparison is QtTest's own.
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include <type_traits>

namespace testing {

// Both sides in double quotes, CR and LF written as \r and \n; a list shows each element so.
bool CompareTexts(const QString& actual, const QString& expected, const char* actualExpr,
                  const char* expectedExpr, const char* file, int line);
bool CompareTexts(const QStringList& actual, const QStringList& expected, const char* actualExpr,
                  const char* expectedExpr, const char* file, int line);

template <typename T>
inline constexpr bool IsText = std::is_same_v<T, QString> || std::is_same_v<T, QStringView> ||
                               std::is_same_v<T, QLatin1String>;

template <typename A, typename E>
bool Compare(const A& actual, const E& expected, const char* actualExpr, const char* expectedExpr,
             const char* file, int line)
{
    if constexpr (IsText<A> && IsText<E>)
        return CompareTexts(QString(actual), QString(expected), actualExpr, expectedExpr, file, line);
    else if constexpr (std::is_same_v<A, QStringList> && std::is_same_v<E, QStringList>)
        return CompareTexts(actual, expected, actualExpr, expectedExpr, file, line);
    else
        return QTest::qCompare(actual, expected, actualExpr, expectedExpr, file, line);
}

} // namespace testing

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                                 \
    do {                                                                                           \
        if (!::testing::Compare(actual, expected, #actual, #expected, __FILE__, __LINE__))         \
            return;                                                                                \
    } while (false)
