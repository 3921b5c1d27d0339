// The accessible object that each control presented to a screen reader owns.
#include "windows/Presented.h"

#include "windows/ControlAccess.h"

namespace windows {

Presented::~Presented()
{
    DetachAccess();
}

ControlAccess& Presented::Access()
{
    if (m_access == nullptr)
        m_access = new ControlAccess(*this);
    return *m_access;
}

LRESULT Presented::AnswerGetObject(WPARAM wParam, LPARAM lParam)
{
    if (const LRESULT answer = Access().Answer(wParam, lParam); answer != 0)
        return answer;
    return DefWindowProcW(Window(), WM_GETOBJECT, wParam, lParam);
}

void Presented::DetachAccess()
{
    if (m_access != nullptr) {
        m_access->Detach();
        m_access->Release();
        m_access = nullptr;
    }
}

} // namespace windows
