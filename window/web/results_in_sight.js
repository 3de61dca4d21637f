// Brings the results into sight when the form tells of them: on a phone the
// focus stays in its box after Calculate (Enter calculates again from
// there), so the keyboard stays up and covers the lower half of the page,
// the amount with it. What is in sight is the visual viewport, which the
// keyboard shrinks; the layout viewport does not always shrink with it, so
// the page is moved by scrolling the boxes into view, which moves both. The
// focus stays where it is.
'use strict';

function tremvikResultsInSight() {
  const results = Array.from(document.querySelectorAll('#form2 input[data-result]'));
  const view = window.visualViewport;
  if (results.length === 0) {
    return;
  }
  const places = results.map((box) => [box, box.getBoundingClientRect()]);
  const first = places.reduce((a, b) => (b[1].top < a[1].top ? b : a));
  const last = places.reduce((a, b) => (b[1].bottom > a[1].bottom ? b : a));
  if (!view) {
    last[0].scrollIntoView({block: 'nearest'});
    return;
  }
  // Both in the layout viewport's terms.
  const top = view.offsetTop;
  const bottom = view.offsetTop + view.height;
  if (first[1].top >= top && last[1].bottom <= bottom) {
    return;
  }
  // All of them where they fit; else the amount, last, and all above it
  // that fit.
  if (last[1].bottom - first[1].top > view.height || last[1].bottom > bottom) {
    last[0].scrollIntoView({block: 'end'});
  } else {
    first[0].scrollIntoView({block: 'start'});
  }
}
