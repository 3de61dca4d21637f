// The page's layout as people see it, on the desktop, on a tablet held
// sideways and on phones from 320 to 412 CSS px wide, upright and sideways,
// in the fonts this browser has (the build gives it Noto Sans CJK alone or
// WenQuanYi Zen Hei alone, as phones and Linux desktops have them): every
// caption on one line inside its control, every box showing its whole
// figure, touch targets and text sizes on a phone, the overflow message
// broken only between its clauses, and what is left after Exit.
//   node layout_test.js FONT_FAMILY   the family every text must be drawn in
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {withSiteAndBrowser, facts, typeExample, runChecks, report} = require('./browser.js');

const [family] = process.argv.slice(2);
if (!family) {
  console.error('usage: node layout_test.js FONT_FAMILY');
  process.exit(2);
}

const phone = (width, height) => ({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
const viewports = [
  ['desktop', {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false}, false],
  ['tablet sideways', {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true}, false],
  ['320 upright', phone(320, 568), true],
  ['360 upright', phone(360, 780), true],
  ['390 upright', phone(390, 844), true],
  ['412 upright', phone(412, 915), true],
  ['360 sideways', phone(780, 360), true],
  ['412 sideways', phone(915, 412), true],
];

// Results as long as people meet them and longer: 98765432.10 and amounts
// of 14 and 17 characters, volumes and totals of 13 and 16.
const longFigures = [['98765432.1', '1'], ['98765432.1', '1000'], ['12345678901.2', '1000']];
const resultBoxes = facts.controls.filter((c) => c.kind === 'box' && c.result).map((c) => c.name);
const priceBox = facts.example.typed.at(-1).name;
const targetPx = 48;
const smallestPhoneText = 16;

// How the texts of `selector`'s elements are drawn: on how many lines (by
// the tops of the text's boxes), whether the text needs more room than its
// element has, and its size. Only the usage text is meant to wrap: it is
// the one label whose rectangle in the table holds several lines. Any text
// too wide shows beyond its element or is cut; a button, which cuts what
// does not fit, must also be as tall as its lines (a CJK face's own line
// height is half as much again as its size).
function captionsDrawn(selector) {
  const measure = document.createElement('canvas').getContext('2d');
  const lineHeight = (style) => {
    if (style.lineHeight !== 'normal') {
      return parseFloat(style.lineHeight);
    }
    measure.font = `${style.fontSize} ${style.fontFamily}`;
    const m = measure.measureText('材');
    return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
  };
  const elements = Array.from(document.querySelectorAll(selector));
  return elements.filter((e) => e.textContent.trim() !== '' && e.getClientRects().length > 0).map((e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0);
    const style = getComputedStyle(e);
    const font = parseFloat(style.fontSize);
    const tall = e.classList.contains('label') && e.clientHeight >= 3 * font;
    const lines = new Set(rects.map((r) => Math.round(r.top))).size;
    return {id: e.id, text: e.textContent, lines, multiline: style.whiteSpace === 'normal' || tall,
            inside: e.scrollWidth <= e.clientWidth + 1 &&
                    (e.tagName !== 'BUTTON' || lines * lineHeight(style) <= e.clientHeight + 0.5),
            font};
  });
}
const windowTexts = '#form2 h1, #form2 .label, #form2 label, #form2 button';

function captionProblems(drawn, isPhone) {
  const problems = [];
  for (const c of drawn) {
    if (c.lines !== 1 && !c.multiline) {
      problems.push(`«${c.text}» (${c.id}) is on ${c.lines} lines`);
    }
    if (!c.inside) {
      problems.push(`«${c.text.slice(0, 12)}» (${c.id}) is drawn beyond its control`);
    }
    if (isPhone && c.font < smallestPhoneText) {
      problems.push(`«${c.text.slice(0, 12)}» (${c.id}) is ${c.font} px`);
    }
  }
  return problems;
}

// Controls a finger must hit, with their sizes.
const targets = (page, selector) => page.$$eval(selector, (all) => all.map((e) => {
  const r = e.getBoundingClientRect();
  return [e.id, r.width, r.height, r.right];
}));

const boxesShownWhole = (page, names) => page.evaluate((names) => names.map((name) => {
  const box = document.getElementById(name);
  return [name, box.value, box.scrollWidth <= box.clientWidth, parseFloat(getComputedStyle(box).fontSize)];
}), names);

async function drawnFamilies(page, selector) {
  const cdp = await page.createCDPSession();
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const {root} = await cdp.send('DOM.getDocument');
  const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector});
  const {fonts} = await cdp.send('CSS.getPlatformFontsForNode', {nodeId});
  await cdp.detach();
  return fonts.map((f) => f.familyName);
}

const checks = [];
const check = (title, body) => checks.push({title, body});

check(`every text is drawn in ${family}`, async (page) => {
  const problems = [];
  for (const selector of ['#Label1', '#Command1', '#Label9', '#Label7']) {
    const families = await drawnFamilies(page, selector);
    if (families.length !== 1 || families[0] !== family) {
      problems.push(`${selector} is drawn in ${families.join(', ')}`);
    }
  }
  return problems;
});

check('every caption is on one line inside its control; on a phone nothing is small or beyond the screen', async (page, isPhone) => {
  await typeExample(page);
  await page.keyboard.press('Enter');
  const problems = captionProblems(await page.evaluate(captionsDrawn, windowTexts), isPhone);
  if (isPhone) {
    const width = await page.evaluate(() => window.innerWidth);
    for (const [id, w, h, right] of await targets(page, '#form2 input, #form2 button')) {
      if (w < targetPx || h < targetPx) {
        problems.push(`${id} is ${w} × ${h}`);
      }
      if (right > width + 0.5) {
        problems.push(`${id} ends at ${right}, beyond ${width}`);
      }
    }
    const [scroll, inner] = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    if (scroll > inner) {
      problems.push(`the page is ${scroll} px wide on a screen of ${inner}`);
    }
  }
  // On a phone the usage text is a paragraph: the run of spaces after its
  // colon closes up instead of leaving a gap in the line.
  if (isPhone) {
    const gap = await page.evaluate(() => {
      const label = Array.from(document.querySelectorAll('#form2 .label'))
        .find((e) => e.textContent.includes('：  '));
      const text = label.firstChild;
      const range = document.createRange();
      const from = text.data.indexOf('：') + 1;
      let to = from;
      while (to < text.data.length && /\s/.test(text.data[to])) {
        ++to;
      }
      range.setStart(text, from);
      range.setEnd(text, to);
      return [range.getBoundingClientRect().width, parseFloat(getComputedStyle(label).fontSize)];
    });
    if (gap[0] > gap[1] / 2) {
      problems.push(`the usage text's spaces after its colon are ${gap[0]} px wide`);
    }
  }
  // The worked example's figures fit, and keep the table's size.
  for (const [name, value, whole, font] of await boxesShownWhole(page, resultBoxes)) {
    const expected = facts.controls.find((c) => c.name === name).font;
    if (!whole || font < (isPhone ? Math.max(expected, smallestPhoneText) : expected)) {
      problems.push(`${name} shows «${value}» at ${font} px, whole: ${whole}`);
    }
  }
  return problems;
});

check('a figure wider than its box is shown whole', async (page, isPhone) => {
  const problems = [];
  for (const [factor, price] of longFigures) {
    const [first, ...rest] = facts.example.typed.slice(0, 4).map((t) => t.name);
    for (const [name, text] of [[first, factor], [rest[0], '1'], [rest[1], '1'], [rest[2], '10000'],
                                [priceBox, price]]) {
      await page.focus(`#${name}`);
      await page.evaluate((name) => document.getElementById(name).select(), name);
      await page.keyboard.type(text);
    }
    await page.keyboard.press('Enter');
    for (const [name, value, whole, font] of await boxesShownWhole(page, [...resultBoxes, priceBox])) {
      if (!whole || (isPhone && font < smallestPhoneText)) {
        problems.push(`${name} shows «${value}» at ${font} px, whole: ${whole}`);
      }
    }
  }
  return problems;
});

check('the overflow message breaks only between clauses, its button a full target', async (page, isPhone) => {
  await page.focus(`#${facts.example.typed[0].name}`);
  await page.keyboard.type('1e400');
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]');
  const problems = captionProblems(await page.evaluate(captionsDrawn, 'dialog[open] *'), true);
  const layout = await page.evaluate(() => {
    const lines = (e) => {
      const range = document.createRange();
      range.selectNodeContents(e);
      return new Set(Array.from(range.getClientRects()).filter((r) => r.width > 0)
        .map((r) => Math.round(r.top))).size;
    };
    const dialog = document.querySelector('dialog[open]').getBoundingClientRect();
    return {clauses: Array.from(document.querySelectorAll('#overflow-message .sentence > span'),
                                (s) => [s.textContent, lines(s)]),
            sentences: Array.from(document.querySelectorAll('#overflow-message .sentence'),
                                  (s) => [s.textContent, lines(s)]),
            text: document.getElementById('overflow-message').textContent,
            inside: dialog.left >= 0 && dialog.right <= innerWidth,
            font: parseFloat(getComputedStyle(document.getElementById('overflow-message')).fontSize)};
  });
  if (layout.text !== facts.overflow.message.replace('\n', '')) {
    problems.push(`the message reads «${layout.text}»`);
  }
  for (const [text, lines] of layout.clauses) {
    if (lines !== 1) {
      problems.push(`«${text}» is broken over ${lines} lines`);
    }
  }
  // Where there is room, as on a desktop, each sentence is whole on its line.
  if (!isPhone) {
    for (const [text, lines] of layout.sentences) {
      if (lines !== 1) {
        problems.push(`«${text}» is on ${lines} lines`);
      }
    }
  }
  if (!layout.inside || layout.font < smallestPhoneText) {
    problems.push(`the dialog within the screen: ${layout.inside}, its text ${layout.font} px`);
  }
  for (const [id, w, h] of await targets(page, 'dialog[open] button')) {
    if (w < targetPx || h < targetPx) {
      problems.push(`${id} is ${w} × ${h}`);
    }
  }
  return problems;
});

check('after Exit the page keeps its main landmark and a full target to start again', async (page) => {
  const exit = facts.controls.find((c) => c.action === 'exit').name;
  await page.click(`#${exit}`);
  await page.waitForSelector('#ended:not([hidden])');
  const problems = captionProblems(await page.evaluate(captionsDrawn, '#ended *'), true);
  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const mains = nodes.filter((n) => !n.ignored && n.role?.value === 'main');
  if (mains.length !== 1) {
    problems.push(`${mains.length} main landmarks after Exit`);
  }
  for (const [id, w, h] of await targets(page, '#ended button')) {
    if (w < targetPx || h < targetPx) {
      problems.push(`${id} is ${w} × ${h}`);
    }
  }
  return problems;
});

withSiteAndBrowser(async ({browser, url}) => {
  let passed = 0;
  let failed = 0;
  const shots = path.join(process.env.TREMVIK_WORK, `layout-${family.replace(/\W+/g, '-')}`);
  fs.mkdirSync(shots, {recursive: true});
  for (const [name, viewport, isPhone] of viewports) {
    // What each check leaves on the screen, to be looked at.
    const picture = (page, i) =>
      page.screenshot({path: path.join(shots, `${name.replace(' ', '-')}-${i}.png`), fullPage: true});
    const [p, f] = await runChecks(browser, url, viewport, name,
                                   checks.map(({title, body}) => ({title, body: (page) => body(page, isPhone)})),
                                   picture);
    passed += p;
    failed += f;
  }
  report(passed, failed);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
