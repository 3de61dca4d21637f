// The page in headless Chromium, in one layout: what a screen reader finds in
// the accessibility tree, where the controls stand, how the results are
// heard, the overflow dialog and a comma typed into a box.
//   node page_test.js desktop|phone
'use strict';

const {layouts, withSiteAndBrowser, facts, control, buttonFor, typeExample, shownResults,
       exampleResults, runChecks, report} = require('./browser.js');

const [layout] = process.argv.slice(2);
if (!layouts[layout]) {
  console.error('usage: node page_test.js desktop|phone');
  process.exit(2);
}
const boxes = facts.controls.filter((c) => c.kind === 'box');
const heardExample = facts.example.heard;
const heading = facts.controls.find((c) => c.heading).text;

const checks = [];
const check = (title, body) => checks.push({title, body});

async function axTree(page) {
  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((node) => !node.ignored);
}

check('every box is named by its line, its factors or its figure, and its unit', async (page) => {
  const nodes = await axTree(page);
  const problems = [];
  for (const box of boxes) {
    const found = nodes.filter((n) => n.role?.value === 'textbox' && n.name?.value === box.accessibleName);
    if (found.length !== 1) {
      problems.push(`${found.length} text boxes named «${box.accessibleName}» (${box.name})`);
      continue;
    }
    const description = found[0].description?.value ?? '';
    if (description !== box.description) {
      problems.push(`${box.name} is described «${description}», not «${box.description}»`);
    }
    const line = /^第(\d)行/.exec(box.accessibleName);
    if (/因子/.test(box.accessibleName)) {
      // A factor box says its line, the four kinds that may go into it and
      // their units.
      for (const kind of ['长', '宽', '厚', '件数', '米', '厘米']) {
        if (!line || !description.includes(kind)) {
          problems.push(`${box.name}: no line or no «${kind}» in «${box.accessibleName}», «${description}»`);
        }
      }
    }
    if (box.unit && !description.includes(box.unit)) {
      problems.push(`${box.name} does not say its unit ${box.unit}`);
    }
  }
  for (const button of facts.controls.filter((c) => c.kind === 'button')) {
    if (!nodes.some((n) => n.role?.value === 'button' && n.name?.value === button.text)) {
      problems.push(`no button named «${button.text}»`);
    }
  }
  if (!nodes.some((n) => n.role?.value === 'heading' && n.name?.value === heading)) {
    problems.push(`no heading ${heading}`);
  }
  return problems;
});

// A label with words of its own for a reader (the usage as sentences, the
// amount's caption without its spacing) is heard by them, not by its text.
check('labels are heard as words, as the table gives them', async (page) => {
  const names = (await axTree(page)).map((node) => node.name?.value ?? '').filter(Boolean);
  const problems = [];
  for (const label of facts.controls.filter((c) => c.kind === 'label' && c.accessibleName)) {
    if (!names.includes(label.accessibleName)) {
      problems.push(`${label.name} is not heard as «${label.accessibleName}»`);
    }
    if (names.some((name) => name.includes(label.text))) {
      problems.push(`${label.name} is heard as it stands on screen, «${label.text}»`);
    }
  }
  return problems;
});

check('the captions label the boxes below them', async (page) => {
  const labelled = await page.evaluate(() => ['Text11', 'Text12', 'Text13'].map(
    (id) => [id, document.getElementById(id).labels[0]?.id ?? '']));
  const expected = {Text11: 'Label6', Text12: 'Label7', Text13: 'Label8'};
  return labelled.filter(([id, label]) => expected[id] !== label)
    .map(([id, label]) => `${id} is labelled by «${label}»`);
});

// What the description of a control becomes, change by change, while
// `keys` are pressed.
async function descriptionChanges(page, id, keys) {
  await page.evaluate((id) => {
    const control = document.getElementById(id);
    window.descriptionObserver?.disconnect();
    window.descriptionChanges = [];
    window.descriptionObserver = new MutationObserver(
      () => window.descriptionChanges.push(control.getAttribute('aria-description')));
    window.descriptionObserver.observe(control, {attributeFilter: ['aria-description']});
  }, id);
  for (const key of keys) {
    await page.keyboard.press(key);
  }
  // Two frames and a little: the same text comes back after the empty one.
  await page.waitForFunction(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve(true), 50)))));
  return page.evaluate(() => window.descriptionChanges);
}

check('Calculate is heard on the focused box, and the same results again are news again', async (page) => {
  await typeExample(page);
  const problems = [];
  const first = await descriptionChanges(page, 'Text12', ['Enter']);
  if (first.join('|') !== heardExample) {
    problems.push(`after Calculate the price box was described ${JSON.stringify(first)}`);
  }
  // The browser tells a reader only of a changed text: the same again goes
  // through the empty text, which is not spoken.
  const again = await descriptionChanges(page, 'Text12', ['Enter']);
  if (again.join('|') !== `|${heardExample}`) {
    problems.push(`after Calculate again it was described ${JSON.stringify(again)}`);
  }
  return problems;
});

// The message of a start that failed is an alert of its own, which must be
// there before its text comes for a reader to speak it; the results and the
// overflow message are told otherwise.
check('nothing but the start-up alert is a live region, so none is read empty', async (page) => {
  const regions = await page.$$eval('[aria-live], [role="status"], [role="log"], [role="alert"]',
                                    (found) => found.filter((r) => !r.closest('#start-failed'))
                                      .map((r) => r.outerHTML));
  return regions.map((r) => `a live region: ${r}`);
});

check('Tab and Shift+Tab stay on the message\'s button while it is open', async (page) => {
  await page.focus('#Text1');
  await page.keyboard.type('1e400');
  await page.keyboard.press('Enter');
  const problems = [];
  for (const keys of [['Tab'], ['Shift', 'Tab'], ['Tab'], ['Tab']]) {
    for (const key of keys) {
      await page.keyboard.down(key);
    }
    for (const key of keys.slice().reverse()) {
      await page.keyboard.up(key);
    }
    const focused = await page.evaluate(() => document.activeElement?.id);
    if (focused !== 'overflow-ok') {
      problems.push(`after ${keys.join('+')} the focus is on «${focused}»`);
    }
  }
  await page.keyboard.press('Enter');
  const after = await page.evaluate(() => document.activeElement?.id);
  if (after !== 'Text1') {
    problems.push(`after the message the focus is on «${after}»`);
  }
  return problems;
});

check('the overflow message is a modal dialog in its spoken form, and the box has the focus after it', async (page) => {
  await page.focus('#Text1');
  await page.keyboard.type('1e400');
  await page.keyboard.press('Enter');
  const problems = [];
  const nodes = await axTree(page);
  // Named by its own title, which is not the window's.
  const title = await page.evaluate(() => document.querySelector('#overflow h2')?.textContent);
  const dialogs = nodes.filter((n) => n.role?.value === 'dialog' && n.name?.value === title);
  if (!title || title !== facts.overflow.title || dialogs.length !== 1) {
    problems.push(`${dialogs.length} dialogs named «${title}»`);
  }
  // A reader finds the message once, in its spoken form, as the dialog's
  // description, and not as shown.
  const shown = nodes.filter((n) => n.role?.value === 'StaticText' && /溢出/.test(n.name?.value));
  if (dialogs[0]?.description?.value !== facts.overflow.spoken || shown.length !== 0) {
    problems.push(`the dialog is described «${dialogs[0]?.description?.value}», ` +
                  `${shown.length} texts of the message beside it`);
  }
  // Modal: a click on a box behind it moves nothing, its button keeps the
  // focus, and Escape answers it.
  const box = await page.$eval('#Text6', (b) => {
    const r = b.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await page.mouse.click(box[0], box[1]);
  const focused = await page.evaluate(() => document.activeElement?.id);
  if (focused !== 'overflow-ok') {
    problems.push(`after a click beside the message the focus is on «${focused}»`);
  }
  await page.keyboard.press('Escape');
  if (await page.evaluate(() => document.getElementById('overflow').open)) {
    problems.push('Escape did not answer the message');
  }
  await page.focus('#Text1');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  const after = await page.evaluate(() => [document.getElementById('overflow').open,
                                           document.activeElement.id,
                                           document.getElementById('Text1').value]);
  if (after[0] || after[1] !== 'Text1' || after[2] !== '1e400') {
    problems.push(`after answering: open ${after[0]}, focus in ${after[1]}, Text1 «${after[2]}»`);
  }
  return problems;
});

check('a message shown again before the last one\'s close is told stays open, its button focused', async (page) => {
  await page.focus('#Text1');
  await page.keyboard.type('1e400');
  await page.keyboard.press('Enter');
  // Escape, then Enter in the box, both within one task: the close of the
  // first message is told after the second is up.
  await page.evaluate(() => {
    const dialog = document.getElementById('overflow');
    dialog.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape', bubbles: true}));
    const box = document.getElementById('Text1');
    box.focus();
    box.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
  });
  await page.evaluate(() => new Promise((done) => setTimeout(done, 50)));
  const [open, focused] = await page.evaluate(() => [document.getElementById('overflow').open,
                                                     document.activeElement?.id]);
  return open && focused === 'overflow-ok' ? []
                                           : [`the message is open: ${open}, the focus on «${focused}»`];
});

check('a comma is kept as typed and the box is marked, for eyes and for readers', async (page) => {
  await page.focus('#Text1');
  await page.keyboard.type('1,5');
  const [value, invalid] = await page.evaluate(() => {
    const box = document.getElementById('Text1');
    return [box.value, box.getAttribute('aria-invalid')];
  });
  const nodes = await axTree(page);
  const node = nodes.find((n) => n.name?.value === control('Text1').accessibleName);
  const axInvalid = node?.properties?.find((p) => p.name === 'invalid')?.value?.value;
  const problems = [];
  if (value !== '1,5' || invalid !== 'true' || !axInvalid || axInvalid === 'false') {
    problems.push(`Text1 «${value}», aria-invalid ${invalid}, tree's invalid ${axInvalid}`);
  }
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  if (await page.evaluate(() => document.getElementById('Text1').getAttribute('aria-invalid')) !== 'false') {
    problems.push('Text1 is still marked after the comma went');
  }
  return problems;
});

check('the page breaks no rule of its content security policy', async (page) => {
  await typeExample(page);
  await page.keyboard.press('Enter');
  await page.focus('#Text1');
  await page.keyboard.type('1e400');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await page.click('#Command5');
  const violations = await page.evaluate(() => window.policyViolations);
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  return violations.map((v) => `broke ${v}`).concat(policy.includes("default-src 'self'") ? [] : [`policy «${policy}»`]);
});

check('the Tab order is the document order, with no tabindex; the page says what it is', async (page) => {
  const problems = [];
  const controls = await page.$$eval('[data-row]', (all) => all.map((e) => [e.id, e.getAttribute('tabindex')]));
  problems.push(...controls.filter(([, index]) => index !== null).map(([id, index]) => `${id} has tabindex ${index}`));
  if (JSON.stringify(controls.map(([id]) => id)) !== JSON.stringify(facts.tabOrder)) {
    problems.push(`the controls stand in the order ${controls.map(([id]) => id).join(' ')}`);
  }
  const said = await page.evaluate(async () => ({
    title: document.title,
    description: document.querySelector('meta[name="description"]')?.content ?? '',
    scheme: document.querySelector('meta[name="color-scheme"]')?.content ?? '',
    manifest: await (await fetch(document.querySelector('link[rel="manifest"]').href)).json(),
  }));
  // Beside the name, in Chinese, what the program is for.
  const named = (text) => text.includes(facts.window.title) && /[\u4e00-\u9fff]/.test(text);
  if (!named(said.title) || !named(said.manifest.name) || !named(said.manifest.short_name) ||
      said.manifest.short_name.length > 12 || !/[\u4e00-\u9fff]/.test(said.description) ||
      said.scheme !== 'light') {
    problems.push(JSON.stringify({...said, manifest: [said.manifest.name, said.manifest.short_name]}));
  }
  return problems;
});

check('the boxes are what a phone keyboard needs to know', async (page) => {
  const attributes = await page.$$eval('input[data-row]', (inputs) => inputs.map((i) => [
    i.id, i.inputMode, i.enterKeyHint, i.autocomplete, i.lang]));
  return attributes.filter(([, mode, hint, complete, lang]) =>
    mode !== 'decimal' || hint !== 'go' || complete !== 'off' || lang !== 'zh-CN')
    .map((a) => `${a[0]}: ${a.slice(1).join(', ')}`);
});

if (layout === 'desktop') {
  check("the window's own layout: the table's twips at 96 dpi as CSS pixels", async (page) => {
    const places = await page.evaluate((names) => {
      const window = document.getElementById('form2').getBoundingClientRect();
      return names.map((name) => {
        const r = document.getElementById(name).getBoundingClientRect();
        return [name, r.left - window.left, r.top - window.top, r.width, r.height];
      }).concat([['form2', 0, 0, window.width, window.height]]);
    }, facts.controls.map((c) => c.name));
    const expected = Object.fromEntries(facts.controls.map((c) => [c.name, [c.left, c.top, c.width, c.height]]));
    expected.form2 = [0, 0, facts.window.width, facts.window.height];
    return places.filter(([name, ...at]) => at.some((v, i) => Math.abs(v - expected[name][i]) > 0.5))
      .map(([name, ...at]) => `${name} at ${at.join(', ')}, not ${expected[name].join(', ')}`);
  });
} else {
  check('the phone layout: no target under 48 CSS px, box text 16 px, nothing beyond the screen', async (page) => {
    const sizes = await page.$$eval('[data-row]', (controls) => controls.map((c) => {
      const r = c.getBoundingClientRect();
      return [c.id, r.width, r.height, parseFloat(getComputedStyle(c).fontSize), r.right];
    }));
    const problems = sizes.filter(([, w, h]) => w < 48 || h < 48).map((s) => `${s[0]} is ${s[1]} × ${s[2]}`);
    problems.push(...sizes.filter(([id, , , font]) => id.startsWith('Text') && font < 16)
      .map((s) => `${s[0]} has ${s[3]} px text`));
    problems.push(...sizes.filter((s) => s[4] > 390).map((s) => `${s[0]} ends at ${s[4]}`));
    const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
    if (scrollWidth > 390) {
      problems.push(`the page is ${scrollWidth} px wide`);
    }
    return problems;
  });

  check('by thumb: a tap in a box to type, a tap on a button to calculate or clear', async (page) => {
    const problems = [];
    for (const {name, text} of facts.example.typed) {
      await page.tap(`#${name}`);
      await page.keyboard.type(text);
    }
    const calculate = buttonFor('calculate');
    const clear = buttonFor('clear');
    await page.tap(`#${calculate.name}`);
    const results = await shownResults(page);
    if (results.join(' ') !== exampleResults.join(' ')) {
      problems.push(`after a tap on ${calculate.text}: ${results.join(', ')}`);
    }
    await page.tap(`#${clear.name}`);
    const cleared = await page.$$eval('input[data-row]', (boxes) => boxes.filter((b) => b.value !== '').map((b) => b.id));
    if (cleared.length > 0) {
      problems.push(`after a tap on ${clear.text} these still hold text: ${cleared.join(', ')}`);
    }
    return problems;
  });

  check('the phone layout: each line, then total, price and amount, then the buttons', async (page) => {
    const top = Object.fromEntries(await page.$$eval('[data-row]', (controls) =>
      controls.map((c) => [c.id, c.getBoundingClientRect().top])));
    const order = [['Text1', 'Text2', 'Text3', 'Text5'], ['Text6'], ['Text4', 'Text7', 'Text8', 'Text9'],
                   ['Text10'], ['Text11'], ['Text12'], ['Text13'], ['Command1', 'Command3', 'Command5']];
    const problems = [];
    for (const [i, line] of order.entries()) {
      if (line.some((name) => Math.abs(top[name] - top[line[0]]) > 0.5)) {
        problems.push(`${line.join(', ')} are not side by side`);
      }
      if (i > 0 && !(top[line[0]] > top[order[i - 1][0]])) {
        problems.push(`${line[0]} is not below ${order[i - 1][0]}`);
      }
    }
    return problems;
  });
}

withSiteAndBrowser(async ({browser, url}) => {
  report(...await runChecks(browser, url, layout, layout, checks));
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
