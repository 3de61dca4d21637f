// Brings the service worker in once the page has started (or has said it
// cannot), and moves the page on to a new release without mixing two: a
// new release's worker, once it holds every file of its release, waits
// while a page of the old one runs. A page with nothing typed in it asks it
// to take over at once and reloads itself; a page with figures in it keeps
// the old release until the next start.
'use strict';

(() => {
  if (!('serviceWorker' in navigator)) {
    return;
  }
  const root = document.documentElement;
  const boxes = Array.from(document.querySelectorAll('#form2 input'));
  let waiting = null;
  let controlled = Boolean(navigator.serviceWorker.controller);

  // A reload loses nothing when every box shows its start text or nothing;
  // after Exit the form is gone and the page stays as it is.
  const nothingTyped = () =>
    boxes.every((box) => box.isConnected && (box.value === '' || box.value === box.defaultValue));

  function takeOver() {
    if (waiting && nothingTyped()) {
      waiting.postMessage('take-over');
      waiting = null;
    }
  }

  // The new release serves this page from now on: a page that has nothing
  // to lose loads it, whichever page asked for it.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    const upgraded = controlled;
    controlled = true;
    if (upgraded && nothingTyped()) {
      location.reload();
    }
  });

  function offer(worker) {
    if (navigator.serviceWorker.controller) {
      waiting = worker;
      takeOver();
    }
  }

  function watch(registration) {
    if (registration.waiting) {
      offer(registration.waiting);
    }
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') {
          offer(worker);
        }
      });
    });
  }

  // While the user is away from the page, a reload goes unseen.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      takeOver();
    }
  });

  // After the start, so that the worker's downloads do not slow it.
  const started = () => root.hasAttribute('data-ready') || root.hasAttribute('data-start-failed');
  const register = () => {
    navigator.serviceWorker.register('sw.js').then(watch, (error) => console.error(error));
  };
  if (started()) {
    register();
  } else {
    const observer = new MutationObserver(() => {
      if (started()) {
        observer.disconnect();
        register();
      }
    });
    observer.observe(root, {attributes: true, attributeFilter: ['data-ready', 'data-start-failed']});
  }
})();
