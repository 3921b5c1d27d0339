// The failure count and the shape of a failure message.
#include "support/Check.h"

#include "support/Utf8.h"

#include <iostream>

namespace testing {
namespace {

// Keeps one failure total for the whole process. The checks print nothing on success and hand a
// mismatch to Fail, which counts and prints it, and CheckSummary turns the total into an exit
// status.
int failures = 0;

void Fail(const std::string& what, const std::string& actual, const std::string& expected)
{
    ++failures;
    std::cerr << "FAIL: " << what << "\n";
    // Check passes two empty texts, which leaves just the headline; one non-empty text is enough
    // to print both lines.
    if (!expected.empty() || !actual.empty())
        std::cerr << "   expected: " << expected << "\n" << "   actual:   " << actual << "\n";
}

} // namespace

void Check(bool ok, const std::string& what)
{
    if (!ok)
        Fail(what, {}, {});
}

void CheckEqual(const seam::UString& actual, const seam::UString& expected, const std::string& what)
{
    if (actual != expected)
        Fail(what, Quoted(actual), Quoted(expected));
}

void CheckEqual(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (actual != expected)
        Fail(what, actual, expected);
}

int CheckSummary()
{
    std::cout << (failures ? "FAILED: " : "passed, failures: ") << failures << "\n";
    // The count itself would not do as a status: where only eight bits are kept, 256 failures
    // would read as 0.
    return failures ? 1 : 0;
}

} // namespace testing
