// The browser face: translates the page's DOM events into the form's events
// and the form's calls back into the DOM. It decides nothing itself: what a
// box shows, what a key does to a result, what is heard and what a button
// runs are the form's, compiled with the core into tremvik-form.wasm.
'use strict';

(() => {
  const page = document.getElementById('form2');
  const controls = [];
  for (const control of page.querySelectorAll('[data-row]')) {
    controls[Number(control.dataset.row)] = control;
  }
  const boxes = controls.filter((control) => control && control.tagName === 'INPUT');
  const buttons = controls.filter((control) => control && control.tagName === 'BUTTON');
  const editKeys = {
    deleteContentBackward: Number(page.dataset.keyBackspace),
    deleteContentForward: Number(page.dataset.keyDelete),
    point: Number(page.dataset.keyPoint),
  };
  const dialog = document.getElementById('overflow');
  const okButton = document.getElementById('overflow-ok');
  let module = null;

  const rowOf = (control) => Number(control.dataset.row);

  // The end of the selection where the user moves it: the caret.
  const caretOf = (box) =>
    box.selectionDirection === 'backward' ? box.selectionStart : box.selectionEnd;

  // Texts go to the form as UTF-8 in its memory.
  function withText(text, call) {
    const size = module.lengthBytesUTF8(text) + 1;
    const buffer = module._malloc(size);
    try {
      module.stringToUTF8(text, buffer, size);
      call(buffer, size - 1);
    } finally {
      module._free(buffer);
    }
  }

  // A figure wider than its box shows whole, in smaller text: the style
  // scales a box's text by --fit, down to its layout's smallest size, past
  // which the box scrolls as a box does.
  function fitText(box) {
    // Most figures fit: those are only measured, so that showing the form's
    // texts at the start costs one layout, not one a box.
    if (box.style.getPropertyValue('--fit') === '' && box.scrollWidth <= box.clientWidth) {
      return;
    }
    box.style.removeProperty('--fit');
    const style = getComputedStyle(box);
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    let fit = 1;
    for (let step = 0; step < 4 && box.scrollWidth > box.clientWidth; ++step) {
      fit *= Math.max(0.5, (box.clientWidth - padding) / (box.scrollWidth - padding)) * 0.98;
      box.style.setProperty('--fit', fit.toFixed(4));
    }
  }
  const refit = new ResizeObserver((entries) => entries.forEach((entry) => fitText(entry.target)));

  function boxEdited(box) {
    withText(box.value, (text, length) =>
      module._tremvik_box_edited(rowOf(box), text, length, caretOf(box)));
    fitText(box);
  }

  // Chromium tells a screen reader of a description only when it changes.
  // To tell the same text again (the same results, a second Clear) it goes
  // through the empty text, which a reader does not speak, and comes back
  // once the browser has shown that, two frames later. A newer description
  // of the control cancels one still to come.
  const comingBack = new Map();
  function setDescription(control, text, tellReaders) {
    cancelAnimationFrame(comingBack.get(control));
    comingBack.delete(control);
    if (!tellReaders || control.getAttribute('aria-description') !== text) {
      control.setAttribute('aria-description', text);
      return;
    }
    control.setAttribute('aria-description', '');
    comingBack.set(control, requestAnimationFrame(() => {
      comingBack.set(control, requestAnimationFrame(() => {
        comingBack.delete(control);
        control.setAttribute('aria-description', text);
      }));
    }));
  }

  // The port's half in the page, called by the form.
  const face = {
    showText(row, text, caret) {
      const box = controls[row];
      box.value = text;
      if (document.activeElement === box) {
        box.setSelectionRange(caret, caret);
      }
      fitText(box);
      tremvikSession.keep();
    },
    describe(row, text, tellReaders) {
      setDescription(controls[row], text, tellReaders);
    },
    // A page has no notification a screen reader surely speaks: Orca drops
    // a live region's text that equals the last one, and beside the
    // description's change it would be heard twice. The description tells.
    notify() {
      // The results are news for the eyes too: in sight above a phone's
      // keyboard, which stays up as the focus stays in its box.
      tremvikResultsInSight();
      return false;
    },
    // The text selected first, as Tab finds it: a screen reader then hears
    // the focus come with the selection, not a caret move after it. Where
    // the focus is already (the browser gives it back as its dialog closes)
    // nothing moves, as in a toolkit; a new selection would be news for a
    // reader in the middle of telling of the focus.
    giveFocus(row) {
      const control = controls[row];
      if (document.activeElement === control) {
        return;
      }
      if (control.select) {
        control.select();
      }
      control.focus();
    },
    showValidity(row, valid) {
      controls[row].setAttribute('aria-invalid', String(!valid));
    },
    showOverflowMessage() {
      dialog.show();
      okButton.focus();
    },
    closeWindow() {
      // An installed app's window closes; a browser keeps a tab the user
      // opened, so there the program ends as a page can: the form and its
      // texts go, and the page offers to start again.
      window.close();
      tremvikSession.end();
      page.remove();
      const ended = document.getElementById('ended');
      ended.hidden = false;
      document.getElementById('restart').focus();
    },
    later() {
      setTimeout(() => module._tremvik_run_later(), 0);
    },
  };

  // The message is a message box: its one button keeps the focus while it
  // is open, Tab and Shift+Tab stay on it (the browser would take them to
  // its toolbar or to the page behind), Escape answers it as Enter does, and
  // a click or a touch beside it (on its shield) moves nothing.
  // The browser tells of a close a task later: a message shown again before
  // then (Escape, then Enter at once on a busy phone) is not answered by it.
  dialog.addEventListener('close', () => {
    if (!dialog.open) {
      module._tremvik_message_answered();
    }
  });
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Tab') {
      event.preventDefault();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      dialog.close();
    }
  });
  dialog.addEventListener('mousedown', (event) => {
    if (event.target === dialog) {
      event.preventDefault();
    }
  });

  document.getElementById('restart').addEventListener('click', () => location.reload());

  function attach() {
    for (const box of boxes) {
      refit.observe(box);
      // Composition text is the input method's until it is committed.
      box.addEventListener('input', (event) => {
        if (!event.isComposing) {
          boxEdited(box);
        }
      });
      box.addEventListener('compositionend', () => boxEdited(box));
      // The point rule: Backspace, Delete and a point, from a keyboard or a
      // phone's, as they are about to edit.
      box.addEventListener('beforeinput', (event) => {
        const key = event.inputType === 'insertText' && event.data === '.' ? editKeys.point
                                                                            : editKeys[event.inputType];
        if (key === undefined || event.isComposing) {
          return;
        }
        const selected = box.selectionEnd - box.selectionStart;
        const caret = module._tremvik_key_pressed(rowOf(box), key, caretOf(box), selected);
        if (caret >= 0) {
          event.preventDefault();
          box.setSelectionRange(caret, caret);
        }
      });
    }
    for (const button of buttons) {
      button.addEventListener('click', () => module._tremvik_button_pressed(rowOf(button)));
    }
    page.addEventListener('focusin', (event) => {
      if (event.target.dataset.row !== undefined) {
        module._tremvik_focus_moved(rowOf(event.target));
      }
    });
    // Tab and Enter, and a phone keyboard's Enter key, go to the form, which
    // moves the focus or presses a button; the browser's own keys (F6,
    // Ctrl+L) still leave the page.
    page.addEventListener('keydown', (event) => {
      const {target} = event;
      if (target.dataset.row === undefined || event.altKey || event.ctrlKey || event.metaKey ||
          event.isComposing) {
        return;
      }
      if (event.key === 'Tab') {
        event.preventDefault();
        module._tremvik_tab_pressed(rowOf(target), event.shiftKey ? 1 : 0);
      } else if (event.key === 'Enter') {
        event.preventDefault();
        module._tremvik_enter_pressed(rowOf(target));
      }
    });
  }

  tremvikStartup.start(() => createTremvikForm({face}), (ready) => {
    module = ready;
    module._tremvik_start();
    attach();
    // What the user typed before the form was there, or the session kept
    // from before a reload, is an edit all the same; a text the form shows
    // already is no change to it.
    for (const box of boxes) {
      boxEdited(box);
    }
    const focused = document.activeElement?.dataset?.row;
    module._tremvik_opened(focused === undefined ? -1 : Number(focused));
    document.documentElement.dataset.ready = '';
    // When the form has taken over: the figures measure the start to here.
    performance.mark('tremvik-ready');
  });
})();
