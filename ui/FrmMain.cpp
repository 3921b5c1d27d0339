// Building the window from its layout table, and the wiring table of its events.
#include "ui/FrmMain.h"

#include "platform/Blit.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "ui/ButtonFeedback.h"
#include "ui/HelpMessage.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QCoreApplication>
#include <QPainter>

#include <cassert>
#include <ranges>
#include <stdexcept>

namespace ui {

FrmMain::FrmMain()
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(platform::ToQString(platform::UString(frmMainLayout.caption)));
    setFixedSize(platform::TwipsToPixels(frmMainLayout.clientWidth),
                 platform::TwipsToPixels(frmMainLayout.clientHeight));
    setFocusPolicy(Qt::NoFocus);
    // Only the part under the client area is ever seen.
    m_background = LoadPicture(frmMainLayout.picture, size());
    m_backgroundPixmap = QPixmap::fromImage(m_background);
    // The ground covers the whole client area, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_background.isNull() && m_background.size() == size());
    setWindowIcon(QIcon(QPixmap::fromImage(LoadPicture(frmMainLayout.icon))));

    BuildControls();
    WireEvents();
    m_puzzle->Form_Load();
}

FrmMain::~FrmMain() = default;

void FrmMain::BuildControls()
{
    // Siblings created later lie in front, so the table is built from its back end.
    for (const ControlLayout& c : frmMainControls | std::views::reverse) {
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlKind::Picture: {
            auto* box = new platform::PictureBox(this, c.left, c.top, c.width, c.height, platform::UString(c.tag),
                                                 platform::UString(c.toolTipText), LoadPicture(c.picture));
            if (c.name == "Label1")
                m_pieces.at(static_cast<std::size_t>(c.index)) = box;
            else if (c.name == "lblLodka")
                m_lblLodka = box;
            else if (c.name == "cmdHelp")
                m_cmdHelp = box;
            widget = box;
            break;
        }
        case ControlKind::Image:
            widget = m_image1 = new platform::ImageBox(this, c.left, c.top, c.width, c.height, LoadPicture(c.picture));
            break;
        case ControlKind::Line: {
            auto* line = new platform::LineShape(this, c.left, c.top, c.left + c.width, c.top + c.height);
            (c.name == "Line1" ? m_line1 : m_line2) = line;
            widget = line;
            break;
        }
        case ControlKind::TextBox:
            widget = m_text1 = new platform::LogBox(this, c.left, c.top, c.width, c.height);
            break;
        }
        const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
        widget->setObjectName(c.index >= 0 ? name + QStringLiteral("(%1)").arg(c.index) : name);
    }
    for (platform::PictureBox* piece : m_pieces)
        if (piece == nullptr)
            throw std::logic_error("the layout lacks an element of Label1");
    assert(m_lblLodka && m_cmdHelp && m_text1 && m_image1 && m_line1 && m_line2);

    m_label1Array = std::make_unique<platform::ControlArray>(
        std::vector<platform::PictureControl*>(m_pieces.begin(), m_pieces.end()));
    m_puzzle = std::make_unique<logic::Puzzle>(*m_label1Array, *m_lblLodka, *m_text1);
}

void FrmMain::WireEvents()
{
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_pieces.size()); ++i)
        m_pieces[static_cast<std::size_t>(i)]->onClick = [this, i] { m_puzzle->Label1_Click(i); };

    m_lblLodka->onClick = [this] { m_puzzle->lblLodka_Click(); };
    m_lblLodka->onMouseDown = [this] { lblLodka_MouseDown(*m_puzzle, *m_label1Array, *m_lblLodka); };
    m_lblLodka->onMouseUp = [this] { lblLodka_MouseUp(*m_lblLodka); };

    m_cmdHelp->onClick = [] { cmdHelp_Click(); };
    m_cmdHelp->onMouseDown = [this] { cmdHelp_MouseDown(*m_cmdHelp); };
    m_cmdHelp->onMouseUp = [this] { cmdHelp_MouseUp(*m_cmdHelp); };
}

void FrmMain::paintEvent(QPaintEvent* event)
{
    if (m_backgroundPixmap.isNull())
        return;
    QPainter painter(this);
    // Natural size from the top-left corner, cut off at the edges: never tiled, never scaled.
    const QRect area = event->rect() & m_backgroundPixmap.rect();
    platform::DrawPixmapInStrips(painter, area.topLeft(), m_backgroundPixmap, area);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // Closing ends the program at once, also from inside a handler that waits at a message box:
    // every event loop, the box's included, is told to finish.
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace ui
