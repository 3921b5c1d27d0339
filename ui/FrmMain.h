// The one window of the game: built from the stored layout, its events wired to the handlers.
#pragma once

#include "logic/Puzzle.h"
#include "platform/Controls.h"
#include "platform/ImageBox.h"
#include "platform/LineShape.h"
#include "platform/LogBox.h"
#include "platform/PictureBox.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

namespace ui {

// Owns the controls' wiring, the background picture and the game logic of the window. The
// constructor loads the background, builds the controls, connects their events and only then
// starts the puzzle, so the accessors can dereference their pointers once construction is done.
// Clicks go from a control to the puzzle, while presses and releases only change borders.
class FrmMain final : public QWidget {
public:
    FrmMain();
    ~FrmMain() override;

    logic::Puzzle& Puzzle() { return *m_puzzle; }
    platform::PictureBox& Label1(std::int16_t index) const { return *m_pieces.at(static_cast<std::size_t>(index)); }
    platform::PictureBox& lblLodka() const { return *m_lblLodka; }
    platform::PictureBox& cmdHelp() const { return *m_cmdHelp; }
    platform::LogBox& Text1() const { return *m_text1; }
    platform::ImageBox& Image1() const { return *m_image1; }
    platform::LineShape& Line1() const { return *m_line1; }
    platform::LineShape& Line2() const { return *m_line2; }
    const QImage& Picture() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void WireEvents();

    QImage m_background;
    QPixmap m_backgroundPixmap;
    // Ordered by the index in the layout, not by creation; building throws if one of the six stays
    // null.
    std::array<platform::PictureBox*, 6> m_pieces{};
    platform::PictureBox* m_lblLodka = nullptr;
    platform::PictureBox* m_cmdHelp = nullptr;
    platform::LogBox* m_text1 = nullptr;
    platform::ImageBox* m_image1 = nullptr;
    platform::LineShape* m_line1 = nullptr;
    platform::LineShape* m_line2 = nullptr;
    std::unique_ptr<platform::ControlArray> m_label1Array;
    // Built on the control array above and declared after it, so it is destroyed first.
    std::unique_ptr<logic::Puzzle> m_puzzle;
};

} // namespace ui
