// The page's side of the seam as JavaScript imports: each forwards to the view in page.js.
#include "web/View.h"

#include <emscripten.h>

// Each text crosses as an address in the module's memory plus a count, because the string views
// behind them promise no terminating null. The count is in code units, not bytes: a caption of 5
// units fills 10 bytes.
EM_JS(void, view_board, (int width, int height, const char* background, int backgroundLength, const char* icon,
                         int iconLength, const char16_t* caption, int captionLength), {
    DorviksView.board(width, height, DorviksView.latin1(background, backgroundLength),
                      DorviksView.latin1(icon, iconLength), DorviksView.u16(caption, captionLength));
});

// BuildControls makes the control here before ShowIcon sends pixels under the same `id`. The label
// is the one for the starting place; later ones arrive through view_move.
EM_JS(void, view_picture, (int id, int kind, const char* name, int nameLength, int index, int left, int top,
                           int width, int height, const char16_t* tip, int tipLength, const char16_t* label,
                           int labelLength), {
    DorviksView.picture(id, kind, DorviksView.latin1(name, nameLength), index, left, top, width, height,
                        DorviksView.u16(tip, tipLength), DorviksView.u16(label, labelLength));
});

// slice copies the pixels out of the module's memory, so ShowIcon's vector may go once the call
// returns. `rgba` must hold four bytes a pixel: 32 by 32 takes 4096.
EM_JS(void, view_icon, (int id, int width, int height, const std::uint8_t* rgba), {
    DorviksView.icon(id, width, height, HEAPU8.slice(rgba, rgba + width * height * 4));
});

EM_JS(void, view_image, (int id, int left, int top, int width, int height, const char* file, int fileLength,
                         const char16_t* name, int nameLength), {
    DorviksView.image(id, left, top, width, height, DorviksView.latin1(file, fileLength),
                      DorviksView.u16(name, nameLength));
});

EM_JS(void, view_line, (int id, int left, int top, int width, int height), {
    DorviksView.line(id, left, top, width, height);
});

EM_JS(void, view_log, (int id, int left, int top, int width, int height, const char16_t* name, int nameLength,
                       int linesPerBlock), {
    DorviksView.log(id, left, top, width, height, DorviksView.u16(name, nameLength), linesPerBlock);
});

// The label travels with the new left edge because the bank it names can change with the move.
EM_JS(void, view_move, (int id, int left, const char16_t* label, int labelLength), {
    DorviksView.move(id, left, DorviksView.u16(label, labelLength));
});

EM_JS(void, view_border, (int id, int style), {
    DorviksView.border(id, style);
});

EM_JS(void, view_log_set, (const char16_t* text, int length), {
    DorviksView.logSet(DorviksView.u16(text, length));
});

EM_JS(void, view_log_append, (const char16_t* text, int length), {
    DorviksView.logAppend(DorviksView.u16(text, length));
});

EM_JS(void, view_log_drop, (int lines), {
    DorviksView.logDrop(lines);
});

EM_JS(void, view_log_caret, (int position, int atEnd), {
    DorviksView.logCaret(position, atEnd !== 0);
});

EM_JS(void, view_announce, (const char16_t* words, int length), {
    DorviksView.announce(DorviksView.u16(words, length));
});

EM_JS(void, view_end, (const char16_t* title, int titleLength, const char16_t* prompt, int promptLength,
                       const char* detail, int detailLength, int status), {
    DorviksView.end(DorviksView.u16(title, titleLength), DorviksView.u16(prompt, promptLength),
                    DorviksView.latin1(detail, detailLength), status);
});

// A picture that is not there gives 0, a null pointer in C++, and leaves `*size` unwritten, so the
// caller sets it beforehand. HEAPU8 and HEAP32 are read after _malloc, since an allocation that
// grows the memory replaces these views. `size` is a byte address while HEAP32 counts four-byte
// elements, hence the shift: address 4096 is element 1024.
EM_JS(std::uint8_t*, view_picture_bytes, (const char* file, int fileLength, int* size), {
    const bytes = DorviksView.fetched(DorviksView.latin1(file, fileLength));
    if (!bytes)
        return 0;
    const buffer = _malloc(bytes.length);
    HEAPU8.set(bytes, buffer);
    HEAP32[size >> 2] = bytes.length;
    return buffer;
});
