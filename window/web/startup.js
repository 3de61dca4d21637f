// Says so in the page when the calculator cannot start, or stops: its module
// refused by a browser that does not know the page's policy for WebAssembly
// (Chromium before 97, Safari before 16), its download cut off, no memory for
// it, or a script of the page missing. Otherwise the page would look alive
// and take typing and keys that nothing answers. Loaded before the other
// scripts and written for the old browsers whose refusal it reports.
'use strict';

const tremvikStartup = (() => {
  let begun = false;
  let failed = false;

  function fail(reason) {
    if (failed) {
      return;
    }
    failed = true;
    if (reason) {
      console.error('Tremvik cannot run:', reason);
    }
    document.documentElement.setAttribute('data-start-failed', '');
    // What was typed stays, readable and ready to copy; nothing edits it any
    // more, and no button pretends to work.
    for (const box of document.querySelectorAll('#form2 input')) {
      box.readOnly = true;
    }
    for (const button of document.querySelectorAll('#form2 button')) {
      button.disabled = true;
    }
    // The alert is filled only now, so a screen reader speaks it now.
    const message = document.getElementById('start-failed-message');
    message.textContent = message.getAttribute('data-message');
    document.getElementById('reload').focus();
  }

  document.getElementById('reload').addEventListener('click', () => location.reload());

  // A module that has started can still stop: a trap or an abort (out of
  // memory) is a WebAssembly.RuntimeError no one catches.
  window.addEventListener('error', (event) => {
    if (typeof WebAssembly === 'object' && event.error instanceof WebAssembly.RuntimeError) {
      fail(event.error);
    }
  });

  // Every script has run by now: if the page's own never began, it did not
  // arrive or this browser cannot run it.
  window.addEventListener('load', () => {
    if (!begun) {
      fail(new Error('the page script did not start the form'));
    }
  });

  return {
    // Makes the form's module with `create`, then runs `ready` with it; a
    // failure of either shows in the page.
    start(create, ready) {
      begun = true;
      new Promise((resolve) => {
        if (typeof WebAssembly !== 'object') {
          throw new Error('this browser runs no WebAssembly');
        }
        resolve(create());
      })
        .then(ready)
        .catch(fail);
    },
  };
})();
