// The rules of the crossing: new game, selection, SailBoat with its two checks, the win.
#pragma once

#include "logic/Narration.h"
#include "seam/Controls.h"
#include "seam/MessageBox.h"

#include <cstdint>

namespace logic {

// The game keeps no model of its own: the state lives in the controls and is read afresh each
// time. This class holds the window's two members and the handlers that the window wires; it
// shows its boxes through the form's modal box and tells what it did to the narration.
class Puzzle {
public:
    Puzzle(seam::ControlArray& Label1, seam::PictureControl& lblLodka, seam::TextBox& Text1, seam::ModalBox& box,
           Narration& told);

    // The window's Load event: the start position.
    void Form_Load();
    // A click on piece Index: mark or unmark it; a second mark sends the boat.
    void Label1_Click(std::int16_t Index);
    // A click on the boat: a crossing attempt with what is marked.
    void lblLodka_Click();

    // Puts one piece exactly on the bank nearest its position.
    void SnapToBank(const std::int16_t& Index);

    // The predicates of the rules, evaluated from the controls every time.
    bool OnBoatBank(std::int16_t index) const;
    bool IsSelected(std::int16_t index) const;
    bool IsHuman(std::int16_t index) const;
    bool IsMonster(std::int16_t index) const;

    // The window's members: the boat's bank and the crossings made. Both are zero until Load.
    std::int16_t BoatLeft = 0;
    std::int16_t MoveCount = 0;

private:
    struct Census;
    std::int16_t SelectedCount() const;
    template <typename Filter>
    void Tally(Census& census, Filter filter) const;
    void SailBoat();
    void ClearSelection();
    void Refuse(const seam::UString& prompt);
    void AppendToLog(const seam::UString& line);

    seam::ControlArray& Label1;
    seam::PictureControl& lblLodka;
    seam::TextBox& Text1;
    seam::ModalBox& m_box;
    Narration& m_told;
};

} // namespace logic
