// Runs before the game: keeps the page for offline play, and puts a message into the page when
// the game cannot start, so that a player never faces a blank screen.
'use strict';

var DorviksBoot = (() => {
  const Texts = {
    file: 'Игру нельзя открыть как файл: этот браузер не даёт странице из файла загрузить её код. '
      + 'Откройте её с веб-сервера, например: запустите «python3 -m http.server» в папке игры '
      + 'и откройте в браузере адрес http://127.0.0.1:8000/.',
    failed: 'Игра не смогла запуститься: её файлы не загрузились целиком или повреждены. '
      + 'Обновите страницу; если это не поможет, скачайте игру заново.',
  };
  // Set in the tab's session for the one fresh start after a failed one.
  const Retried = 'dorviks-retried';
  const fromFile = location.protocol === 'file:';
  let started = false;
  let failed = false;

  const retried = () => {
    try {
      return sessionStorage.getItem(Retried) !== null;
    } catch {
      return true;
    }
  };

  function show(reason) {
    const put = () => {
      const message = document.getElementById('trouble');
      message.textContent = Texts[reason];
      message.hidden = false;
      // A board half built would only mislead.
      document.getElementById('board').hidden = true;
      document.documentElement.dataset.failed = reason;
    };
    if (document.readyState === 'loading')
      document.addEventListener('DOMContentLoaded', put);
    else
      put();
  }

  // Whatever the browser kept of the page may be what failed: the first failure in a tab drops
  // the kept release and the worker and starts once more from the server; only a second one
  // reaches the player, whose own reload then starts afresh in the same way.
  async function startAfresh() {
    sessionStorage.setItem(Retried, String(Date.now()));
    if ('serviceWorker' in navigator)
      await Promise.all((await navigator.serviceWorker.getRegistrations()).map((r) => r.unregister()));
    if (window.caches)
      await Promise.all((await caches.keys()).filter((name) => name.startsWith('dorviks-')).map((name) => caches.delete(name)));
    location.reload();
  }

  function fail() {
    if (started || failed)
      return;
    failed = true;
    // From a file, nothing is kept to drop: some browsers refuse such a page its code.
    if (fromFile) {
      show('file');
      return;
    }
    if (!retried()) {
      startAfresh().catch(() => show('failed'));
      return;
    }
    try {
      sessionStorage.removeItem(Retried);
    } catch {
      // No session storage: no second start either.
    }
    show('failed');
  }

  // A script of the page that did not come, or an error that no one caught while the game starts.
  // A picture that did not come is no such failure: the board shows it as missing.
  window.addEventListener('error', (e) => {
    if (e instanceof ErrorEvent || e.target instanceof HTMLScriptElement || e.target instanceof HTMLLinkElement
        && e.target.rel === 'stylesheet')
      fail();
  }, true);
  window.addEventListener('unhandledrejection', () => fail());
  // Not every engine tells of every such file by an event (a script refused for its type, an
  // error of a page from a file): the game's code has run by the time the document is parsed,
  // and a style sheet applies by the time the page has loaded. It may have failed before this
  // script could hear of it, or still be on its way (WebKit runs deferred scripts before style
  // sheets come); a sheet refused for its type may be there with rules that no script may read.
  const styled = (link) => {
    try {
      return link.sheet?.cssRules.length > 0;
    } catch {
      return false;
    }
  };
  const unstyled = () => [...document.querySelectorAll('link[rel=stylesheet]')].some((link) => !styled(link));
  if (unstyled())
    window.addEventListener('load', () => { if (unstyled()) fail(); });
  document.addEventListener('DOMContentLoaded', () => {
    if (!window.DorviksView)
      fail();
  });
  // From a file, the code comes only where the browser lets such a page fetch it.
  if (fromFile) {
    const code = document.querySelector('link[rel=preload][type="application/wasm"]');
    fetch(code.href).then((response) => response.arrayBuffer()).catch(() => fail());
  }

  // The worker keeps every file of the page. When a new release's worker takes over a page that
  // an older one served, the page starts again from the new files, unless the player has already
  // begun: then the new release comes with the next start. A start asks the server at once
  // whether there is a new release, so that one visit, however short, is enough to fetch it.
  if ('serviceWorker' in navigator && !fromFile) {
    const updating = navigator.serviceWorker.controller !== null;
    let touched = false;
    for (const type of ['pointerdown', 'keydown'])
      window.addEventListener(type, () => { touched = true; }, { capture: true, once: true });
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updating && !touched && !failed)
        location.reload();
    });
    const register = () => navigator.serviceWorker.register('service-worker.js')
      .then((registration) => updating && registration.update())
      .catch(() => {});
    if (document.readyState === 'complete')
      register();
    else
      window.addEventListener('load', register);
  }

  return {
    fail,
    // Once the board is up, a later error is no failure to start; a board that comes up after
    // the start has failed does not count as started.
    started: () => {
      if (failed)
        return false;
      started = true;
      // Only a reload can follow a failed start; the session's storage costs some milliseconds
      // to open, which a first start need not spend.
      if (performance.getEntriesByType('navigation')[0]?.type === 'reload') {
        try {
          sessionStorage.removeItem(Retried);
        } catch {
          // Nothing was kept.
        }
      }
      return true;
    },
  };
})();
