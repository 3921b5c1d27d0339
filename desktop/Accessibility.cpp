// The accessible face of a picture button: name from ToolTipText, checked while marked, press = click.
#include "desktop/Accessibility.h"

#include "desktop/PictureBox.h"
#include "desktop/QtText.h"

#include <QAccessibleWidget>

namespace desktop {
namespace {

class PictureBoxAccessible final : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return ToQString(box()->ToolTipText());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->BorderStyle() == 1;
        s.focusable = false;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            box()->Press();
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    return nullptr;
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

} // namespace desktop
