// Test support shared by the rules and window tests.
#include "support/GameFixture.h"

#include "desktop/QtText.h"

#include <QTest>

#include <stdexcept>
#include <string>

namespace testing {

MsgBoxRecorder::MsgBoxRecorder()
{
    m_previous = seam::SetMsgBoxHook([this](const seam::UString& prompt, std::int16_t style,
                                                const seam::UString& title) {
        boxes.push_back({prompt, style, title});
        if (whileOpen)
            whileOpen(boxes.back());
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    seam::SetMsgBoxHook(std::move(m_previous));
}

void ClickPiece(desktop::FrmMain& window, int index)
{
    QTest::mouseClick(&window.Label1(static_cast<std::int16_t>(index)), Qt::LeftButton);
}

void ClickBoat(desktop::FrmMain& window)
{
    QTest::mouseClick(&window.lblLodka(), Qt::LeftButton);
}

std::vector<seam::UString> LogLines(const desktop::FrmMain& window)
{
    const seam::UString& text = window.Text1().Text();
    std::vector<seam::UString> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(seam::CrLf, start)) != seam::UString::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size())
        throw std::runtime_error("log does not end in CR LF");
    return lines;
}

QString Q(const seam::UString& text)
{
    return desktop::ToQString(text);
}

} // namespace testing
