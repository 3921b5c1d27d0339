// The accessible faces: the window as a frame, buttons and check boxes that tell their bank, the
// river as one picture, and the notification node that speaks what a handler changed.
#include "desktop/Accessibility.h"

#include "desktop/FrmMain.h"
#include "desktop/ImageBox.h"
#include "desktop/LineShape.h"
#include "desktop/LogBox.h"
#include "desktop/PictureBox.h"
#include "desktop/QtText.h"
#include "form/Spoken.h"
#include "seam/MessageBox.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QStringList>

#include <vector>

namespace desktop {
namespace {

QString Words(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class PictureBoxAccessible final : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, box->AccessibleKind() == form::PictureRole::Piece ? QAccessible::CheckBox
                                                                                   : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return ToQString(box()->ToolTipText());
        if (t == QAccessible::Description)
            return box()->AccessibleKind() == form::PictureRole::Button ? QString()
                                                                        : Words(form::BankWords(*box()));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->AccessibleKind() == form::PictureRole::Piece) {
            s.checkable = true;
            s.checked = box()->BorderStyle() == 1;
        } else {
            s.pressed = box()->BorderStyle() == 1;
        }
        s.focusable = false;
        // The window behind a message box takes no input, and says so.
        if (seam::BoxIsOpen())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || seam::BoxIsOpen())
            return;
        // The click runs once the screen reader's call has had its answer, so a box it opens
        // holds up nobody; a box opened in the meantime keeps it out as any other input.
        PictureBox* target = box();
        QMetaObject::invokeMethod(
            target,
            [target] {
                if (!seam::BoxIsOpen())
                    target->Activate();
            },
            Qt::QueuedConnection);
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

// The main window as a frame named by its title; the two lines are drawing only and are left
// out, so the river is one picture.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Presented().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> children = Presented();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QWidget*> children = Presented();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == child->object())
                return static_cast<int>(i);
        return -1;
    }

private:
    std::vector<QWidget*> Presented() const
    {
        std::vector<QWidget*> presented;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !dynamic_cast<LineShape*>(child))
                presented.push_back(child);
        }
        return presented;
    }
};

class RiverAccessible final : public QAccessibleWidget {
public:
    explicit RiverAccessible(QWidget* river) : QAccessibleWidget(river, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Words(form::RiverName) : QString();
    }
};

class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Announcer*>(widget())->Told() : QString();
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    if (auto* window = dynamic_cast<FrmMain*>(object))
        return new WindowAccessible(window);
    if (auto* river = dynamic_cast<ImageBox*>(object))
        return new RiverAccessible(river);
    if (auto* announcer = dynamic_cast<Announcer*>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

std::vector<Announcer*>& Announcers()
{
    static std::vector<Announcer*> announcers;
    return announcers;
}

// Tells the screen reader that the buttons' availability has changed; it reads the new state.
void AvailabilityChanged()
{
    if (!QAccessible::isActive())
        return;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* child : top->findChildren<QWidget*>())
            if (dynamic_cast<PictureBox*>(child)) {
                QAccessible::State changed;
                changed.disabled = true;
                QAccessibleStateChangeEvent event(child, changed);
                QAccessible::updateAccessibility(&event);
            }
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
}

void BoxOpening()
{
    for (Announcer* announcer : Announcers())
        announcer->Flush();
    AvailabilityChanged();
}

void BoxClosed()
{
    // The box counts as open until the handler that showed it has it back.
    QMetaObject::invokeMethod(qApp, [] { AvailabilityChanged(); }, Qt::QueuedConnection);
}

Announcer::Announcer(QWidget* window, const std::array<PictureBox*, 6>& pieces, const LogBox& log)
    : QWidget(window)
    , m_pieces(pieces)
    , m_log(log)
{
    setObjectName(QStringLiteral("announcer"));
    // Nothing to see and nothing to click: a node for the screen reader only.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        m_marks[i] = m_pieces[i]->BorderStyle();
    m_logLength = m_log.Text().size();
    Announcers().push_back(this);
}

Announcer::~Announcer()
{
    std::erase(Announcers(), this);
}

void Announcer::Changed()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
}

void Announcer::Flush()
{
    m_pending = false;
    const seam::UString& log = m_log.Text();
    QStringList told;
    if (log.size() > m_logLength) {
        // A crossing: its log line says who went where, and the marks it cleared go unsaid.
        const QString added = ToQString(log.substr(m_logLength));
        for (const QString& line : added.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            told.push_back(line);
    } else {
        for (std::size_t i = 0; i < m_pieces.size(); ++i)
            if (m_pieces[i]->BorderStyle() != m_marks[i])
                told.push_back(ToQString(m_pieces[i]->ToolTipText()) + QStringLiteral(": ")
                               + Words(m_pieces[i]->BorderStyle() == 1 ? form::MarkedWords
                                                                           : form::UnmarkedWords));
    }
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        m_marks[i] = m_pieces[i]->BorderStyle();
    m_logLength = log.size();
    if (!told.isEmpty())
        Tell(told.join(QStringLiteral(", ")));
}

void Announcer::Tell(const QString& text)
{
    m_told = text;
    if (!QAccessible::isActive())
        return;
    // Orca speaks a notification node, by its name, when it is shown, wherever the focus is;
    // the rename keeps any reader that holds names up to date first.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace desktop
