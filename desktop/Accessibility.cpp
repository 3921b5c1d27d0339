// The accessible faces: the window as a frame, buttons and check boxes named with their bank,
// the river as one picture, and the notification nodes that speak the game's announcements.
#include "desktop/Accessibility.h"

#include "desktop/FrmMain.h"
#include "desktop/ImageBox.h"
#include "desktop/LineShape.h"
#include "desktop/LogBox.h"
#include "desktop/PictureBox.h"
#include "desktop/QtText.h"
#include "form/Spoken.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace desktop {
namespace {

QString Words(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A notification node: nothing to see and nothing to click, a name for the screen reader only.
class AnnouncementNode final : public QWidget {
public:
    explicit AnnouncementNode(QWidget* window) : QWidget(window)
    {
        setGeometry(0, 0, 0, 0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    QString told;
};

class PictureBoxAccessible final : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, box->AccessibleKind() == form::PictureRole::Piece ? QAccessible::CheckBox
                                                                                   : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The bank is part of the name, which every reading of the control says (flat review
        // among them, which leaves the description out).
        if (t == QAccessible::Name)
            return box()->AccessibleKind() == form::PictureRole::Button ? ToQString(box()->ToolTipText())
                                                                        : ToQString(form::PlaceWords(*box()));
        if (t == QAccessible::Description)
            return QString();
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
        if (box()->BoxIsOpen())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || box()->BoxIsOpen())
            return;
        // The click runs once the screen reader's call has had its answer, so a box it opens
        // holds up nobody; a box opened in the meantime keeps it out as any other input.
        PictureBox* target = box();
        QMetaObject::invokeMethod(
            target,
            [target] {
                if (!target->BoxIsOpen())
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

class AnnouncementNodeAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncementNodeAccessible(AnnouncementNode* node) : QAccessibleWidget(node, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<AnnouncementNode*>(widget())->told : QString();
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
    if (auto* node = dynamic_cast<AnnouncementNode*>(object))
        return new AnnouncementNodeAccessible(node);
    return nullptr;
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
    AvailabilityChanged();
}

void BoxClosed()
{
    // The box counts as open until the handler that showed it has it back.
    QMetaObject::invokeMethod(qApp, [] { AvailabilityChanged(); }, Qt::QueuedConnection);
}

QtAnnouncer::QtAnnouncer(QWidget* window)
    : QObject(window)
{
    setObjectName(QStringLiteral("announcer"));
    for (QWidget*& node : m_nodes)
        node = new AnnouncementNode(window);
}

QStringList QtAnnouncer::ToldSince(qsizetype count) const
{
    const qsizetype kept = m_told.size();
    return m_told.mid(std::max<qsizetype>(0, kept - (m_toldCount - count)));
}

void QtAnnouncer::Tell(const QString& words)
{
    m_told.push_back(words);
    ++m_toldCount;
    if (m_told.size() > KeptTold)
        m_told.removeFirst();
    auto* node = static_cast<AnnouncementNode*>(m_nodes[m_next]);
    m_next = (m_next + 1) % m_nodes.size();
    node->told = words;
    if (!QAccessible::isActive())
        return;
    // The rename keeps any reader that holds names up to date before the node is shown.
    QAccessibleEvent renamed(node, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(node, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace desktop
