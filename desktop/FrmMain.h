// The one window of the game: built from the stored layout, its events wired to the handlers.
#pragma once

#include "form/Form.h"
#include "form/FrontEnd.h"
#include "form/Placement.h"
#include "desktop/Accessibility.h"
#include "desktop/ImageBox.h"
#include "desktop/LineShape.h"
#include "desktop/LogBox.h"
#include "desktop/PictureBox.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>


namespace desktop {

// Throws form::LayoutError, naming the control, when the stored layout is broken. The window is
// the form's front end: the Qt box, the end after a run-time error, the accessible announcements.
class FrmMain final : public QWidget, private form::FrontEnd {
public:
    FrmMain();
    ~FrmMain() override;

    logic::Puzzle& Puzzle() { return m_form.Puzzle(); }
    form::Form& Form() { return m_form; }
    // The picture controls as the form keeps them: every one of them is a PictureBox.
    PictureBox& Label1(std::int16_t index) const { return Box(form::ControlId::Label1, index); }
    PictureBox& lblLodka() const { return Box(form::ControlId::lblLodka); }
    PictureBox& cmdHelp() const { return Box(form::ControlId::cmdHelp); }
    LogBox& Text1() const { return *m_text1; }
    ImageBox& Image1() const { return *m_image1; }
    const QImage& Picture() const { return m_background; }
    // What the screen reader was last told of the play.
    QtAnnouncer& Announcements() const { return *m_announcer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowBox(const seam::UString& prompt, const seam::UString& title) override;
    void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                       int status) override;
    void Announce(const seam::UString& words) override;
    void BuildControls();
    PictureBox& Box(form::ControlId id, std::int16_t index = -1) const;

    QImage m_background;
    QPixmap m_backgroundPixmap;
    LogBox* m_text1 = nullptr;
    ImageBox* m_image1 = nullptr;
    QtAnnouncer* m_announcer = nullptr;
    // Qt scales logical pixels to the display itself.
    const form::Placement m_placement;
    form::Form m_form;
};

} // namespace desktop
