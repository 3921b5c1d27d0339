// Runs before the game: keeps the page for offline play, and puts a message into the page when
// the game cannot start, so that a player never faces a blank screen.
'use strict';

var DorviksBoot = (() => {
  const Texts = {
    file: 'Игру нельзя открыть как файл: браузер не даёт странице из файла загрузить её код. '
      + 'Откройте её с веб-сервера, например: запустите «python3 -m http.server» в папке игры '
      + 'и откройте в браузере адрес http://127.0.0.1:8000/.',
    failed: 'Игра не смогла запуститься: её файлы не загрузились целиком или повреждены. '
      + 'Обновите страницу; если это не поможет, скачайте игру заново.',
  };
  let started = false;
  let failed = false;

  function fail(reason) {
    if (started || failed)
      return;
    failed = true;
    const show = () => {
      const message = document.getElementById('trouble');
      message.textContent = Texts[reason];
      message.hidden = false;
      // A board half built would only mislead.
      document.getElementById('board').hidden = true;
      document.documentElement.dataset.failed = reason;
    };
    if (document.readyState === 'loading')
      document.addEventListener('DOMContentLoaded', show);
    else
      show();
  }

  if (location.protocol === 'file:')
    fail('file');
  // A script of the page that did not come, or an error that no one caught while the game starts.
  // A picture that did not come is no such failure: the board shows it as missing.
  window.addEventListener('error', (e) => {
    if (e instanceof ErrorEvent || e.target instanceof HTMLScriptElement)
      fail('failed');
  }, true);
  window.addEventListener('unhandledrejection', () => fail('failed'));

  // The worker keeps every file of the page. When a new release's worker takes over a page that
  // an older one served, the page starts again from the new files, unless the player has already
  // begun: then the new release comes with the next start.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    const updating = navigator.serviceWorker.controller !== null;
    let touched = false;
    for (const type of ['pointerdown', 'keydown'])
      window.addEventListener(type, () => { touched = true; }, { capture: true, once: true });
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updating && !touched)
        location.reload();
    });
    const register = () => navigator.serviceWorker.register('service-worker.js').catch(() => {});
    if (document.readyState === 'complete')
      register();
    else
      window.addEventListener('load', register);
  }

  return {
    fail,
    // Once the board is up, a later error is no failure to start.
    started: () => { started = true; },
  };
})();
