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
  const defaultButton = page.querySelector('button[data-default]');
  const editKeys = {
    deleteContentBackward: Number(page.dataset.keyBackspace),
    deleteContentForward: Number(page.dataset.keyDelete),
    point: Number(page.dataset.keyPoint),
  };
  // Focus order: the page stands its controls in the table's Tab order; a
  // window's Tab goes round.
  const tabOrder = Array.from(page.querySelectorAll('[data-row]'));
  const heard = Array.from(page.querySelectorAll('.heard'));
  const dialog = document.getElementById('overflow');
  let module = null;
  let heardTurn = 0;
  let focusBeforeDialog = null;

  const rowOf = (control) => Number(control.dataset.row);
  const about = (control) => document.getElementById(control.id + '-about');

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
    box.setAttribute('aria-invalid', String(!box.validity.valid));
    fitText(box);
  }

  // The port's half in the page, called by the form.
  const face = {
    showText(row, text, caret) {
      const box = controls[row];
      box.value = text;
      if (document.activeElement === box) {
        box.setSelectionRange(caret, caret);
      }
      box.setAttribute('aria-invalid', String(!box.validity.valid));
      fitText(box);
      tremvikSession.keep();
    },
    describe(row, text) {
      // The browser tells a reader of a changed description itself; the
      // results went out through a live region (notify), so one that is the
      // same again needs no telling here.
      about(controls[row]).textContent = text;
    },
    notify(row, text) {
      // Two polite regions in turn: the same results again are a new text in
      // a region, which a reader speaks again.
      heard[heardTurn].textContent = '';
      heardTurn = 1 - heardTurn;
      heard[heardTurn].textContent = text;
      // The results are news for the eyes too: in sight above a phone's
      // keyboard, which stays up as the focus stays in its box.
      tremvikResultsInSight();
      return true;
    },
    showOverflowMessage() {
      focusBeforeDialog = document.activeElement;
      dialog.showModal();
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

  dialog.addEventListener('close', () => {
    const back = focusBeforeDialog;
    focusBeforeDialog = null;
    if (back && back.isConnected) {
      back.focus();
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
      // Enter, and a phone keyboard's Enter key, calculate from any box.
      box.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing && !event.altKey && !event.ctrlKey &&
            !event.metaKey) {
          event.preventDefault();
          module._tremvik_button_pressed(rowOf(defaultButton));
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
    // Tab goes round the window's controls, as in the window; the browser's
    // own keys (F6, Ctrl+L) still leave the page.
    page.addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      const at = tabOrder.indexOf(event.target);
      const last = tabOrder.length - 1;
      if (at === (event.shiftKey ? 0 : last)) {
        event.preventDefault();
        const next = tabOrder[event.shiftKey ? last : 0];
        next.focus();
        if (next.select) {
          next.select();
        }
      }
    });
  }

  tremvikStartup.start(() => createTremvikForm({face}), (ready) => {
    module = ready;
    module._tremvik_start();
    attach();
    for (const box of boxes) {
      // What the user typed before the form was there is an edit all the
      // same; the rest shows the form's texts.
      const shown = module.UTF8ToString(module._tremvik_text(rowOf(box)));
      if (box.value !== shown) {
        boxEdited(box);
      }
    }
    const focused = document.activeElement;
    if (focused && focused.dataset && focused.dataset.row !== undefined) {
      module._tremvik_focus_moved(rowOf(focused));
    } else {
      tabOrder[0].focus();
    }
    document.documentElement.dataset.ready = '';
    // When the form has taken over: the figures measure the start to here.
    performance.mark('tremvik-ready');
  });
})();
