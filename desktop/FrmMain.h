// The one window of the game: built from the stored layout, its events wired to the handlers.
#pragma once

#include "form/Form.h"
#include "desktop/Accessibility.h"
#include "desktop/ImageBox.h"
#include "desktop/LineShape.h"
#include "desktop/LogBox.h"
#include "desktop/PictureBox.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace desktop {

// Throws form::LayoutError, naming the control, when the stored layout is broken.
class FrmMain final : public QWidget {
public:
    FrmMain();
    ~FrmMain() override;

    logic::Puzzle& Puzzle() { return m_form.Puzzle(); }
    PictureBox& Label1(std::int16_t index) const { return *m_pieces.at(static_cast<std::size_t>(index)); }
    PictureBox& lblLodka() const { return *m_lblLodka; }
    PictureBox& cmdHelp() const { return *m_cmdHelp; }
    LogBox& Text1() const { return *m_text1; }
    ImageBox& Image1() const { return *m_image1; }
    const QImage& Picture() const { return m_background; }
    // What the screen reader was last told of the play.
    Announcer& Announcements() const { return *m_announcer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();

    QImage m_background;
    QPixmap m_backgroundPixmap;
    std::array<PictureBox*, 6> m_pieces{};
    PictureBox* m_lblLodka = nullptr;
    PictureBox* m_cmdHelp = nullptr;
    LogBox* m_text1 = nullptr;
    ImageBox* m_image1 = nullptr;
    Announcer* m_announcer = nullptr;
    form::Form m_form;
};

} // namespace desktop
