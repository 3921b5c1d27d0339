// The page around the game: the board's elements, their input, the move log's view, the modal box.
'use strict';

var DorviksView = (() => {
  const Piece = 0, Boat = 1;

  const utf16 = new TextDecoder('utf-16le');
  const latin1 = new TextDecoder('latin1');
  const fetched = new Map();
  const controls = new Map();
  let board = null;
  const boardSize = { width: 0, height: 0 };
  let boxOpen = false;
  // A click that follows a finger's tap is the tap; one that follows a mouse button's release
  // the game has already made of the press and release.
  let lastPointer = 'mouse';

  // The pictures the page names in its head, fetched at once and all in parallel.
  const pictures = Array.from(document.querySelectorAll('link[data-picture]'), (link) => {
    const name = link.dataset.picture;
    if (!name.endsWith('.ico'))
      return Promise.resolve();
    return fetch(link.href)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((buffer) => { if (buffer) fetched.set(name, new Uint8Array(buffer)); }, () => {});
  });
  const waitForImages = [];

  function element(tag, className, parent) {
    const e = document.createElement(tag);
    if (className)
      e.className = className;
    parent.appendChild(e);
    return e;
  }

  function place(e, left, top, width, height) {
    e.style.left = left + 'px';
    e.style.top = top + 'px';
    e.style.width = width + 'px';
    e.style.height = height + 'px';
  }

  // The game knows a picture by its name; the page's head gives its address, named by content.
  const addresses = new Map(Array.from(document.querySelectorAll('link[data-picture]'),
    (link) => [link.dataset.picture, link.href]));
  // The other pictures are decoded while the code compiles; the window takes the decoded ones.
  const early = new Map();
  for (const link of document.querySelectorAll('link[data-picture]')) {
    const name = link.dataset.picture;
    if (name.endsWith('.ico'))
      continue;
    const img = new Image();
    img.src = link.href;
    early.set(name, { img, decoded: img.decode().then(() => true, () => false) });
  }

  function picture(file, parent, className) {
    const ready = early.get(file);
    early.delete(file);
    const img = ready ? ready.img : new Image();
    if (className)
      img.className = className;
    parent.appendChild(img);
    img.alt = '';
    img.draggable = false;
    const decoded = ready ? ready.decoded : (img.src = addresses.get(file) ?? file, img.decode().then(() => true, () => false));
    waitForImages.push(decoded.then((ok) => { if (!ok) img.classList.add('missing'); }));
    return img;
  }

  // Where the viewport has room for it twice or more, the board grows by the largest whole factor
  // that fits, so that every picture pixel stays a sharp block of whole pixels (a zoom that is no
  // whole number would cut some picture pixels wider than others); where it is narrower or lower
  // than the board, the board is zoomed down whole to fit both ways, so that every control stays
  // on the screen, in portrait or landscape.
  function fit() {
    const root = document.documentElement;
    const room = Math.min(root.clientWidth / boardSize.width, root.clientHeight / boardSize.height);
    const scale = room >= 2 ? Math.floor(room) : Math.min(1, room);
    board.style.zoom = scale !== 1 ? String(scale) : '';
  }

  // The raw input goes to the game, which routes it and makes MouseDown, MouseUp and Click of it:
  // a press with the control under the pointer (the entry in the layout table, -1 for none) and
  // the browser's count of presses in a row, a release with the control under the pointer. While
  // a box is open the game is waiting for it and takes no input.
  function controlOf(target) {
    const control = target instanceof Element ? target.closest('#board [data-entry]') : null;
    return control ? Number(control.dataset.entry) : -1;
  }

  function onMouseDown(event) {
    // The page takes no focus and starts no selection from a picture button: the log keeps it.
    if (event.target instanceof Element && event.target.closest('button.picture'))
      event.preventDefault();
    letActionFocusGo(event.target);
    if (!boxOpen)
      Module._dorviks_button_down(controlOf(event.target), event.button, event.detail);
  }

  function onMouseUp(event) {
    if (!boxOpen)
      Module._dorviks_button_up(controlOf(event.target), event.button);
  }

  function onPointerDown(id, event) {
    lastPointer = event.pointerType;
    if (event.pointerType === 'mouse')
      return;
    // A touch or a pen: no mouse events follow, so the pressed look comes now and stays while
    // the finger is held; the tap comes with the click after the release.
    event.preventDefault();
    if (!boxOpen)
      Module._dorviks_touch_down(id);
  }

  function onPointerUp(event) {
    if (event.pointerType !== 'mouse' && !boxOpen)
      Module._dorviks_touch_up();
  }

  // An assistive technology's action on a button focuses it and at once presses and releases a
  // mouse button on it, where a mouse never focuses it. The button lets that focus go, so that
  // the reader does not read it again by the name the click is about to change, and says only
  // what the game announces; a focus that came a while before the press is a screen reader's
  // place, and stays.
  const ActionMs = 100;
  const lastFocus = { button: null, at: -Infinity };

  function onFocus(button) {
    Object.assign(lastFocus, { button, at: performance.now() });
  }

  function letActionFocusGo(target) {
    const button = target instanceof Element ? target.closest('button.picture') : null;
    if (button && lastFocus.button === button && performance.now() - lastFocus.at < ActionMs)
      button.blur();
  }

  function onClick(id, event) {
    // A click with no count comes from a key, a script or assistive technology: a click without
    // press.
    if (event.detail === 0)
      Module._dorviks_activate(id);
    else if (lastPointer !== 'mouse')
      Module._dorviks_tap(id, event.detail);
  }

  // The log: the game's last lines in blocks, each block one text node whose lines a line feed
  // parts. A full block scrolled out of sight is skipped by style, layout and paint; the game
  // tells which lines leave the top.
  const log = { box: null, blocks: [], linesPerBlock: 1, scrollPending: false };

  function newLine() {
    const last = log.blocks[log.blocks.length - 1];
    if (last && last.count < log.linesPerBlock) {
      last.text.appendData('\n');
      last.count += 1;
      return;
    }
    if (last)
      last.element.classList.add('full');
    const block = element('div', 'block', log.box);
    log.blocks.push({ element: block, text: block.appendChild(document.createTextNode('')), count: 1 });
  }

  // The game hands its text with the lines parted by LF alone.
  function appendToView(text) {
    text.split('\n').forEach((part, i) => {
      if (i > 0)
        newLine();
      if (part !== '')
        log.blocks[log.blocks.length - 1].text.appendData(part);
    });
  }

  // The view's text: its blocks' lines, parted by line feeds, the last line break included.
  function logText() {
    return log.blocks.map((b) => b.text.data).join('\n');
  }

  // A point of the document as a position in the view's text; a point before the log is its
  // start, one after it its end.
  function logOffset(node, offset) {
    const whole = document.createRange();
    whole.selectNodeContents(log.box);
    if (whole.comparePoint(node, offset) < 0)
      return 0;
    if (whole.comparePoint(node, offset) > 0)
      return logText().length;
    let at = 0;
    for (let k = 0; k < log.blocks.length; k++) {
      const b = log.blocks[k];
      if (node === b.text)
        return at + offset;
      if (node === b.element)
        return at + (offset > 0 ? b.text.length : 0);
      if (node === log.box && offset <= k)
        return at;
      at += b.text.length + 1;
    }
    return logText().length;
  }

  // Puts the document's caret at `position` of the view's text.
  function placeCaret(position) {
    let at = 0;
    for (const b of log.blocks) {
      if (position <= at + b.text.length) {
        getSelection().collapse(b.text, position - at);
        return;
      }
      at += b.text.length + 1;
    }
  }

  // A copy of what is selected in the log is exactly the log's text, line breaks included; the
  // browser's own would part the blocks as it sees fit and take text from beyond the log.
  function onCopy(event) {
    const selection = getSelection();
    if (!selection.rangeCount || selection.isCollapsed)
      return;
    const range = selection.getRangeAt(0);
    if (!range.intersectsNode(log.box))
      return;
    const text = logText().slice(logOffset(range.startContainer, range.startOffset),
      logOffset(range.endContainer, range.endOffset));
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
  }

  // Select all in the log selects the log, as in any text box.
  function onLogKey(event) {
    if (event.code === 'KeyA' && (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      getSelection().selectAllChildren(log.box);
    }
  }

  // The first lines leave the view: whole blocks, and the lines at the start of the next; a
  // block cut short is no longer skipped as a full one, whose size the browser remembers.
  function dropLines(lines) {
    while (lines > 0) {
      const first = log.blocks[0];
      if (first.count <= lines && log.blocks.length > 1) {
        first.element.remove();
        log.blocks.shift();
        lines -= first.count;
        continue;
      }
      let cut = 0;
      for (let k = 0; k < lines; k++)
        cut = first.text.data.indexOf('\n', cut) + 1;
      first.text.deleteData(0, cut);
      first.count -= lines;
      first.element.classList.remove('full');
      lines = 0;
    }
  }

  // The polite live region that speaks the game's announcements; it is out of sight, not hidden,
  // as a hidden region is not read.
  const announcer = document.createElement('div');
  announcer.id = 'announcements';
  announcer.setAttribute('aria-live', 'polite');
  announcer.setAttribute('aria-atomic', 'true');
  // Nothing of it goes into a selection or a copy.
  announcer.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);'
    + 'white-space:nowrap;user-select:none;-webkit-user-select:none';
  document.body.appendChild(announcer);
  // Orca speaks a polite announcement 100 ms after it comes and drops it when the focus moves,
  // and skips a focus that a newer one overtakes while it is busy: what it is to hear is held
  // this long.
  const AnnouncementHoldMs = 300;
  let announcedAt = -Infinity;

  // The modal box; it resolves when the player has closed it.
  const dialog = document.getElementById('box');
  const dialogTitle = document.getElementById('box-title');
  const dialogPrompt = document.getElementById('box-prompt');
  const dialogOk = document.getElementById('box-ok');
  let closeBox = null;
  dialog.tabIndex = -1;
  dialogOk.addEventListener('click', () => dialog.close());
  dialog.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      dialog.close();
    }
  });
  dialog.addEventListener('close', () => {
    boxOpen = false;
    const done = closeBox;
    closeBox = null;
    if (done)
      done();
    else if (document.documentElement.dataset.ended)
      showEnded();
  });

  // The page behind a box is inert, and a live region that comes back from it says its words
  // again: the region is emptied once its last words are spoken, as the box opens.
  function showModal() {
    announcer.replaceChildren();
    dialog.showModal();
  }

  // After a run-time error, once its box is closed, the board says that the game has ended and
  // how to start a new one, over the pictures that take no input any more; the log stays open
  // to read and copy.
  const EndedWords = 'Игра окончена из-за ошибки выполнения. Чтобы начать новую игру, обновите страницу.';
  function showEnded() {
    if (board.querySelector('.ended'))
      return;
    const notice = element('div', 'ended', board);
    notice.style.height = log.box.style.top;
    notice.setAttribute('role', 'alert');
    element('p', null, notice).textContent = EndedWords;
  }

  return {
    u16: (pointer, length) => (length ? utf16.decode(HEAPU8.subarray(pointer, pointer + 2 * length)) : ''),
    latin1: (pointer, length) => (length ? latin1.decode(HEAPU8.subarray(pointer, pointer + length)) : ''),
    fetched: (name) => fetched.get(name),
    pictures,
    waitForImages,
    // True while a message box is open; the game takes no input meanwhile.
    boxIsOpen: () => boxOpen,
    // The game's Text of the log, exactly as it keeps it.
    logText: () => DorviksView.u16(Module._dorviks_log_text(), Module._dorviks_log_length()),

    board(width, height, background, icon, caption) {
      document.title = caption;
      const link = document.querySelector('link[rel=icon]') || element('link', null, document.head);
      link.rel = 'icon';
      // The same address again would fetch the icon again.
      const address = addresses.get(icon) ?? new URL(icon, location.href).href;
      if (link.href !== address)
        link.href = address;
      board = document.getElementById('board');
      board.style.width = width + 'px';
      board.style.height = height + 'px';
      boardSize.width = width;
      boardSize.height = height;
      picture(background, board, 'ground');
      fit();
      window.addEventListener('resize', fit);
      board.addEventListener('mousedown', onMouseDown);
      window.addEventListener('mouseup', onMouseUp, true);
      window.addEventListener('pointerup', onPointerUp, true);
      window.addEventListener('pointercancel', onPointerUp, true);
    },

    picture(id, kind, name, index, left, top, width, height, tip, label) {
      const button = element('button', 'picture missing', board);
      button.type = 'button';
      button.dataset.entry = id;
      button.dataset.control = name;
      if (index >= 0)
        button.dataset.piece = index;
      button.tabIndex = -1;
      place(button, left, top, width, height);
      button.title = tip;
      // A piece and the boat are read with their bank, in browse mode too; the tip, which the
      // browser would offer as their description, only repeats the name. A plain button is
      // named by its tip alone.
      if (label) {
        button.setAttribute('aria-label', label);
        button.setAttribute('aria-description', '');
      }
      if (kind === Piece)
        button.setAttribute('aria-pressed', 'false');
      const control = { button, kind };
      controls.set(id, control);
      button.addEventListener('pointerdown', (e) => onPointerDown(id, e));
      button.addEventListener('click', (e) => onClick(id, e));
      button.addEventListener('contextmenu', (e) => e.preventDefault());
      // Tab reaches only the log, and neither a mouse nor a finger focuses a button; a screen
      // reader that moves to one focuses it, and it keeps the focus, so that Enter or Space
      // there is one click. A key held down clicks once.
      button.addEventListener('focus', () => onFocus(button));
      button.addEventListener('keydown', (e) => {
        if (e.repeat && (e.key === 'Enter' || e.key === ' '))
          e.preventDefault();
      });
    },

    icon(id, width, height, rgba) {
      const { button } = controls.get(id);
      const canvas = element('canvas', 'icon', button);
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.setAttribute('aria-hidden', 'true');
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
      button.classList.remove('missing');
    },

    image(id, left, top, width, height, file, name) {
      const img = picture(file, board, 'image');
      img.dataset.entry = id;
      place(img, left, top, width, height);
      img.alt = name;
    },

    line(id, left, top, width, height) {
      const line = element('div', 'shape', board);
      line.dataset.entry = id;
      place(line, left, top, width, height);
    },

    log(id, left, top, width, height, name, linesPerBlock) {
      const box = element('div', 'log', board);
      box.dataset.entry = id;
      place(box, left, top, width, height);
      box.tabIndex = 0;
      box.setAttribute('role', 'textbox');
      box.setAttribute('aria-multiline', 'true');
      box.setAttribute('aria-readonly', 'true');
      box.setAttribute('aria-label', name);
      log.box = box;
      log.linesPerBlock = linesPerBlock;
      newLine();
      box.addEventListener('keydown', onLogKey);
      document.addEventListener('copy', onCopy);
      // The log has the focus from the start, as the window's only control that takes it.
      box.focus({ preventScroll: true });
    },

    move(id, left, label) {
      const { button } = controls.get(id);
      button.style.left = left + 'px';
      if (label && button.getAttribute('aria-label') !== label)
        button.setAttribute('aria-label', label);
    },

    // Each announcement replaces the one before as a new node of the live region, so that the
    // same words twice are still two announcements; the region holds only the latest.
    announce(words) {
      const said = document.createElement('span');
      said.textContent = words;
      announcer.replaceChildren(said);
      announcedAt = performance.now();
    },

    border(id, style) {
      const { button, kind } = controls.get(id);
      button.classList.toggle('bordered', style === 1);
      if (kind === Piece)
        button.setAttribute('aria-pressed', style === 1 ? 'true' : 'false');
    },

    logSet(text) {
      log.box.replaceChildren();
      log.blocks = [];
      newLine();
      appendToView(text);
    },

    logAppend: appendToView,
    logDrop: dropLines,

    // The caret moves at once where the player can have it: in the log that has the focus or
    // holds the selection; a screen reader's place elsewhere on the page stays where it is. The
    // end is shown with the next frame: reading the log's height now would lay the page out
    // inside the handler, and once more for the frame.
    logCaret(position, atEnd) {
      const selection = getSelection();
      if (document.activeElement === log.box || (selection.anchorNode && log.box.contains(selection.anchorNode)))
        placeCaret(position);
      if (!atEnd || log.scrollPending)
        return;
      log.scrollPending = true;
      requestAnimationFrame(() => {
        log.scrollPending = false;
        log.box.scrollTop = log.box.scrollHeight;
      });
    },

    // The end after a run-time error: the page keeps its board but takes no input any more, and
    // tells the status the program would end with.
    end(title, prompt, detail, status) {
      console.error(`dorviks: run-time error: ${detail} (status ${status})`);
      document.documentElement.dataset.ended = String(status);
      dialog.classList.add('error');
      closeBox = null;
      dialogTitle.textContent = title;
      dialogPrompt.textContent = prompt;
      if (!dialog.open)
        showModal();
      dialogOk.focus();
    },

    box(prompt, title) {
      boxOpen = true;
      dialogTitle.textContent = title;
      dialogPrompt.textContent = prompt;
      return new Promise((resolve) => {
        closeBox = resolve;
        // A screen reader holds a polite announcement a moment before it speaks it, and drops
        // it when the focus moves; a box that comes right after one waits until it is spoken.
        // The box takes the focus first, so that a reader whose place is on the page behind it
        // (inert now) reads the box's title and prompt; OK has the focus once the reader has
        // taken that in, as a reader skips a focus that a newer one has overtaken.
        const show = () => {
          showModal();
          dialog.focus();
          setTimeout(() => { if (dialog.open) dialogOk.focus(); }, AnnouncementHoldMs);
        };
        const wait = announcedAt + AnnouncementHoldMs - performance.now();
        if (wait > 0)
          setTimeout(show, wait);
        else
          show();
      });
    },
  };
})();

// The window is built once the runtime and the icons are in; the page counts as ready, for
// players and for tests, once its pictures are decoded and a frame has shown them.
Module['onRuntimeInitialized'] = () => {
  Promise.all(DorviksView.pictures).then(() => {
    // A game that cannot start has said why on the console, and the page tells the player; it
    // never counts as ready.
    if (Module._dorviks_start() !== 0) {
      if (window.DorviksBoot)
        DorviksBoot.fail('failed');
      return new Promise(() => {});
    }
    return Promise.all(DorviksView.waitForImages);
  }).then(() => requestAnimationFrame(() => setTimeout(() => {
    if (window.DorviksBoot && !DorviksBoot.started())
      return;
    document.documentElement.dataset.ready = 'true';
    performance.mark('dorviks-ready');
  })));
};
