// Keeps what the boxes show for the browser tab's session, so that a reload
// (a pull, a tap on 重新载入) or a phone dropping the tab to free memory
// brings the figures back as they were: they are put back in the boxes
// before the form is there, which takes them as typed. Nothing outlives the
// session (sessionStorage, no other storage), and Exit forgets them.
'use strict';

const tremvikSession = (() => {
  const key = 'tremvik-boxes';
  const boxes = Array.from(document.querySelectorAll('#form2 input'));
  let ended = false;

  // Storage can be refused (a private mode, a full quota): the page then
  // works as before, keeping nothing.
  function stored() {
    try {
      const texts = JSON.parse(sessionStorage.getItem(key));
      return texts && typeof texts === 'object' ? texts : {};
    } catch (error) {
      return {};
    }
  }

  function keep() {
    if (ended) {
      return;
    }
    const texts = {};
    for (const box of boxes) {
      texts[box.id] = box.value;
    }
    try {
      sessionStorage.setItem(key, JSON.stringify(texts));
    } catch (error) {
      // What was kept before is older than the boxes: a reload must not
      // bring it back.
      forget();
    }
  }

  function forget() {
    try {
      sessionStorage.removeItem(key);
    } catch (error) {
      // nothing was kept
    }
  }

  const texts = stored();
  for (const box of boxes) {
    if (typeof texts[box.id] === 'string') {
      box.value = texts[box.id];
    }
  }

  // The user's typing; what the form writes comes through keep().
  const typed = (event) => {
    if (!event.isComposing) {
      keep();
    }
  };
  for (const box of boxes) {
    box.addEventListener('input', typed);
    box.addEventListener('compositionend', typed);
  }

  return {
    // The boxes changed by the form's hand.
    keep,
    // The program has ended: nothing is kept from now on.
    end() {
      ended = true;
      forget();
    },
  };
})();
