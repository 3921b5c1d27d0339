// The page's side of the seam: what the game's controls ask of the browser's document.
#pragma once

#include <cstdint>

// Texts cross as UTF-16 code units (pointer and count), names of files as Latin-1 bytes.
extern "C" {
void view_board(int width, int height, const char* background, int backgroundLength, const char* icon, int iconLength,
                const char16_t* caption, int captionLength);
// Controls are numbered by their entry in the layout table; the page hands that number back with
// every event. A picture is a piece (a toggle that tells its bank), the boat (tells its bank) or a
// plain button. `label` is the name a screen reader reads, the bank included (empty for a plain
// button, which is read by its tip).
enum ViewKind { ViewPiece = 0, ViewBoat = 1, ViewButton = 2 };
// `name` and `index` are the control's name and its index in a control array (-1 for none), so
// that a driver or a style sheet can find a control by the name the game gives it.
void view_picture(int id, int kind, const char* name, int nameLength, int index, int left, int top, int width,
                  int height, const char16_t* tip, int tipLength, const char16_t* label, int labelLength);
void view_icon(int id, int width, int height, const std::uint8_t* rgba);
void view_image(int id, int left, int top, int width, int height, const char* file, int fileLength,
                const char16_t* name, int nameLength);
void view_line(int id, int left, int top, int width, int height);
// The log's view holds its lines in blocks of `linesPerBlock`, one text node each.
void view_log(int id, int left, int top, int width, int height, const char16_t* name, int nameLength, int linesPerBlock);

void view_move(int id, int left, const char16_t* label, int labelLength);
void view_border(int id, int style);
// The log's text with its lines parted by LF alone.
void view_log_set(const char16_t* text, int length);
void view_log_append(const char16_t* text, int length);
void view_log_drop(int lines);
// The caret at `position` of the view's text, `atEnd` after its last character; the view scrolls
// to it.
void view_log_caret(int position, int atEnd);
// One announcement of the game, for the page's polite live region.
void view_announce(const char16_t* words, int length);
// The end after a run-time error: the failure on the console, the player's words in the page's
// box, and no input taken any more; a page has no process to end, so the status is only told.
void view_end(const char16_t* title, int titleLength, const char16_t* prompt, int promptLength, const char* detail,
              int detailLength, int status);

// The bytes of a picture the page has fetched: a buffer from malloc that the caller frees, or
// null when the picture could not be fetched.
std::uint8_t* view_picture_bytes(const char* file, int fileLength, int* size);
}
