// Checks for the tests that run without any toolkit: a failure names what was checked and shows
// the expected and the actual value, texts in readable UTF-8; the run goes on to the end.
#pragma once

#include "seam/UString.h"

#include <concepts>
#include <string>

namespace testing {

void Check(bool ok, const std::string& what);

void CheckEqual(const seam::UString& actual, const seam::UString& expected, const std::string& what);
void CheckEqual(const std::string& actual, const std::string& expected, const std::string& what);

template <std::integral T>
void CheckEqual(T actual, T expected, const std::string& what)
{
    CheckEqual(std::to_string(actual), std::to_string(expected), what);
}

// The failures so far, printed with a last line; the exit status of the test's main.
int CheckSummary();

} // namespace testing
