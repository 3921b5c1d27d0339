// Test support shared by the rules and window tests.
#include "support/GameFixture.h"

#include "platform/QtText.h"

#include <QTest>

#include <stdexcept>
#include <string>

namespace testing {

MsgBoxRecorder::MsgBoxRecorder()
{
    m_previous = platform::SetMsgBoxHook([this](const platform::UString& prompt, std::int16_t style,
                                                const platform::UString& title) {
        boxes.push_back({prompt, style, title});
        if (whileOpen)
            whileOpen(boxes.back());
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    platform::SetMsgBoxHook(std::move(m_previous));
}

void ClickPiece(ui::FrmMain& window, int index)
{
    QTest::mouseClick(&window.Label1(static_cast<std::int16_t>(index)), Qt::LeftButton);
}

void ClickBoat(ui::FrmMain& window)
{
    QTest::mouseClick(&window.lblLodka(), Qt::LeftButton);
}

std::vector<platform::UString> LogLines(const ui::FrmMain& window)
{
    const platform::UString& text = window.Text1().Text();
    std::vector<platform::UString> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(platform::CrLf, start)) != platform::UString::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size())
        throw std::runtime_error("log does not end in CR LF");
    return lines;
}

QString Q(const platform::UString& text)
{
    return platform::ToQString(text);
}

platform::UString WinPrompt(int moves)
{
    const std::string digits = std::to_string(moves);
    return u"Конец.\r\nЗадача решена с " + platform::UString(digits.begin(), digits.end()) + u" ходов";
}

} // namespace testing
