// Building the window from its layout table, and the wiring table of its events.
#include "desktop/FrmMain.h"

#include "desktop/Blit.h"
#include "desktop/Pictures.h"
#include "desktop/QtMessageBox.h"
#include "desktop/QtText.h"
#include "desktop/WindowIcon.h"
#include "form/Layout.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QCoreApplication>
#include <QPainter>

#include <array>

namespace desktop {

FrmMain::FrmMain()
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_form(*this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ToQString(seam::UString(form::frmMainLayout.caption)));
    setFixedSize(m_placement.Client().width, m_placement.Client().height);
    setFocusPolicy(Qt::NoFocus);
    // Only the part under the client area is ever seen.
    m_background = LoadPicture(form::frmMainLayout.picture, size());
    m_backgroundPixmap = QPixmap::fromImage(m_background);
    // The ground covers the whole client area, so Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_background.isNull() && m_background.size() == size());
    SetWindowIconAfterFirstFrame(*this, LoadPicture(form::frmMainLayout.icon));

    BuildControls();
    m_form.Load();

    m_announcer = new QtAnnouncer(this);
}

FrmMain::~FrmMain() = default;

void FrmMain::ShowBox(const seam::UString& prompt, const seam::UString& title)
{
    ShowModalBox(prompt, title);
}

void FrmMain::EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                            int status)
{
    desktop::EndAfterError(prompt, title, detail, status);
}

void FrmMain::Announce(const seam::UString& words)
{
    if (m_announcer != nullptr)
        m_announcer->Tell(ToQString(words));
}

void FrmMain::BuildControls()
{
    // Siblings created later lie in front, so the table is built from its back end.
    for (const form::ControlLayout* entry : form::DrawingOrder(m_form.Table())) {
        const form::ControlLayout& c = *entry;
        QWidget* widget = nullptr;
        switch (c.kind) {
        case form::ControlKind::Picture: {
            auto* box = new PictureBox(this, m_form, m_placement, c, LoadPicture(c.picture));
            m_form.Attach(c, *box);
            widget = box;
            break;
        }
        case form::ControlKind::Image:
            widget = m_image1 = new ImageBox(this, m_placement.Of(c), LoadPicture(c.picture));
            break;
        case form::ControlKind::Line:
            widget = new LineShape(this, m_placement.Line(c));
            break;
        case form::ControlKind::TextBox:
            widget = m_text1 = new LogBox(this, m_placement.Of(c));
            m_form.Attach(c, *m_text1);
            break;
        }
        const QString name = QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size()));
        widget->setObjectName(c.index >= 0 ? name + QStringLiteral("(%1)").arg(c.index) : name);
    }
}

PictureBox& FrmMain::Box(form::ControlId id, std::int16_t index) const
{
    return static_cast<PictureBox&>(m_form.Control(m_form.Entry(id, index)));
}

void FrmMain::paintEvent(QPaintEvent* event)
{
    if (m_backgroundPixmap.isNull())
        return;
    QPainter painter(this);
    // Natural size from the top-left corner, cut off at the edges: never tiled, never scaled.
    const QRect area = event->rect() & m_backgroundPixmap.rect();
    DrawPixmapInStrips(painter, area.topLeft(), m_backgroundPixmap, area);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // Closing ends the program at once, also from inside a handler that waits at a message box:
    // every event loop, the box's included, is told to finish.
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace desktop
