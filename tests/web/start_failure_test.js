// When the calculator cannot start, or stops, the page says so in itself,
// in headless Chromium on the phone layout: for a policy without
// 'wasm-unsafe-eval' (as browsers that do not know that word enforce the
// page's own), a module answering 404, a module cut off mid-download, no
// memory for the module, and a module that stops after it started. Each
// time: the message shows and is an alert for screen readers, what was typed
// is still there and no longer editable, and the reload button loads the
// page anew with it. A start that works shows no message; without scripts the page
// says it needs them.
//   node start_failure_test.js
'use strict';

const {launchBrowser, layouts, tally} = require('./browser.js');
const {startSiteServer} = require('./site_server.js');

const wasm = 'tremvik-form.wasm';

// What the module is held back for: the user types while it loads.
function gate() {
  let open;
  const opened = new Promise((resolve) => (open = resolve));
  return {opened, open};
}

// How each start goes wrong: what the server does, what the page's browser
// does, and what happens after the page is ready.
const causes = [
  {title: "a policy without 'wasm-unsafe-eval'",
   headers: (file) => (file === 'index.html'
     ? {'Content-Security-Policy': "default-src 'self'; script-src 'self'; object-src 'none'"} : {}),
   fault: {}},
  {title: 'the module answering 404', fault: {kind: 'missing'}},
  {title: 'the module cut off mid-download', fault: {kind: 'cut'}},
  {title: 'no memory for the module',
   fault: {},
   browser: () => {
     // What a phone short of memory answers for the module's memory.
     const refuse = () => Promise.reject(
       new RangeError('WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance'));
     WebAssembly.instantiate = refuse;
     WebAssembly.instantiateStreaming = refuse;
   }},
  {title: 'the module stopping after it started', fault: {}, starts: true,
   after: (page) => page.evaluate(() => window.dispatchEvent(new ErrorEvent('error', {
     error: new WebAssembly.RuntimeError('unreachable'), message: 'RuntimeError: unreachable'})))},
];

async function shownFailure(page) {
  return page.evaluate(() => {
    const message = document.getElementById('start-failed-message');
    const reload = document.getElementById('reload');
    const r = message.getBoundingClientRect();
    const b = reload.getBoundingClientRect();
    return {
      text: message.textContent,
      wanted: message.getAttribute('data-message'),
      inView: r.height > 0 && r.top >= 0 && r.bottom <= innerHeight,
      reloadShown: b.height >= 44 && b.top >= 0 && b.bottom <= innerHeight,
      reloadFocused: document.activeElement === reload,
      ready: document.documentElement.hasAttribute('data-ready'),
      readOnly: Array.from(document.querySelectorAll('#form2 input'), (i) => i.readOnly),
      disabled: Array.from(document.querySelectorAll('#form2 button'), (i) => i.disabled),
      text1: document.getElementById('Text1').value,
    };
  });
}

async function alertInTree(page, text) {
  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const alert = nodes.find((n) => !n.ignored && n.role?.value === 'alert');
  if (!alert) {
    return false;
  }
  const below = new Set(alert.childIds);
  return nodes.some((n) => below.has(n.nodeId) && n.name?.value === text);
}

async function tryCause(chromium, cause) {
  const held = gate();
  const server = await startSiteServer({
    folder: process.env.TREMVIK_SITE,
    headers: cause.headers,
    faults: {[wasm]: {...cause.fault, until: held.opened}},
  });
  const context = await chromium.browser.createBrowserContext();
  const problems = [];
  try {
    const page = await context.newPage();
    await page.setViewport(layouts.phone);
    if (cause.browser) {
      await page.evaluateOnNewDocument(cause.browser);
    }
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    // Typed while the module is on its way.
    await page.focus('#Text1');
    await page.keyboard.type('4');
    held.open();
    if (cause.starts) {
      await page.waitForSelector('html[data-ready]', {timeout: 15000});
      await cause.after(page);
    }
    await page.waitForFunction(() => document.getElementById('start-failed-message').textContent !== '',
                               {timeout: 15000});
    const shown = await shownFailure(page);
    if (shown.text !== shown.wanted || !shown.inView) {
      problems.push(`the message is «${shown.text}», in view: ${shown.inView}`);
    }
    if (!shown.reloadShown || !shown.reloadFocused) {
      problems.push(`the reload button shown: ${shown.reloadShown}, focused: ${shown.reloadFocused}`);
    }
    if (!cause.starts && shown.ready) {
      problems.push('the page says it is ready');
    }
    if (shown.text1 !== '4' || shown.readOnly.includes(false) || shown.disabled.includes(false)) {
      problems.push(`Text1 «${shown.text1}», boxes read-only ${shown.readOnly}, buttons disabled ${shown.disabled}`);
    }
    if (!(await alertInTree(page, shown.wanted))) {
      problems.push('no alert in the accessibility tree says the message');
    }
    await page.focus('#Text1');
    await page.keyboard.type('5');
    const after = await page.$eval('#Text1', (box) => box.value);
    if (after !== '4') {
      problems.push(`typing on gives «${after}»`);
    }
    await Promise.all([page.waitForNavigation({waitUntil: 'domcontentloaded'}), page.tap('#reload')]);
    const loaded = await page.evaluate(() => performance.getEntriesByType('navigation')[0].type);
    if (loaded !== 'reload') {
      problems.push(`重新载入 gave a page loaded by ${loaded}`);
    }
    const again = await page.$eval('#Text1', (box) => box.value);
    if (again !== '4') {
      problems.push(`after 重新载入 Text1 holds «${again}»`);
    }
  } finally {
    await context.close();
    await server.stop();
  }
  return problems;
}

async function main() {
  const chromium = await launchBrowser(process.env.TREMVIK_WORK);
  const {outcome, report} = tally();
  try {
    for (const cause of causes) {
      outcome(`with ${cause.title}, the page says it cannot calculate`,
              await tryCause(chromium, cause).catch((error) => [String(error)]));
    }

    const server = await startSiteServer({folder: process.env.TREMVIK_SITE});
    const context = await chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport(layouts.phone);
      await page.goto(server.url, {waitUntil: 'load'});
      await page.waitForSelector('html[data-ready]', {timeout: 15000});
      const quiet = await page.evaluate(() => [
        document.getElementById('start-failed-message').textContent,
        getComputedStyle(document.getElementById('reload')).display,
        document.getElementById('start-failed').getBoundingClientRect().height]);
      outcome('a start that works says nothing of failing',
              quiet[0] === '' && quiet[1] === 'none' && quiet[2] === 0 ? []
                : [`message «${quiet[0]}», reload button ${quiet[1]}, notice ${quiet[2]} px high`]);

      const still = await context.newPage();
      await still.setJavaScriptEnabled(false);
      await still.goto(server.url, {waitUntil: 'load'});
      const noScript = await still.evaluate(() => {
        const notice = document.querySelector('.notice');
        return notice ? [notice.textContent, notice.getBoundingClientRect().height] : ['', 0];
      });
      outcome('without scripts the page says it needs them',
              noScript[0].includes('JavaScript') && noScript[1] > 0 ? []
                : [`the page shows «${noScript[0]}», ${noScript[1]} px high`]);
    } finally {
      await context.close();
      await server.stop();
    }
  } finally {
    await chromium.stop();
  }
  report();
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
