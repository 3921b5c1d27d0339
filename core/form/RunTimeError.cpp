// The one presenter of a run-time error.
#include "form/RunTimeError.h"

#include <exception>

namespace form {
namespace {

// Holds the program's one presenter in a function-local static, built on first use, so
// SetFatalPresenter can store it and RunTimeError can call it whatever the order of static
// initialisation.
FatalPresenter& Presenter()
{
    static FatalPresenter presenter;
    return presenter;
}

} // namespace

void SetFatalPresenter(FatalPresenter presenter)
{
    Presenter() = std::move(presenter);
}

void RunTimeError(const std::string& detail)
{
    if (!Presenter())
        std::rethrow_exception(std::current_exception());
    Presenter()(seam::UString(RunTimeErrorTitle), seam::UString(RunTimeErrorPrompt), detail, RunTimeErrorStatus);
}

} // namespace form
