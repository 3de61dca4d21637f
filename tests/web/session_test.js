// What was typed is kept for the tab's session, in headless Chromium on the
// phone layout: after a reload, and in a tab that takes a copy of the
// session (kept as typed, not as the page goes, as a discarded tab needs),
// every box is back as it was, and the form calculates from it; Clear and
// Exit leave nothing to bring back; a new tab or a new browser context
// starts empty; nothing is kept beyond the session; a pull does not reload.
//   node session_test.js
'use strict';

const {openPage, withSiteAndBrowser, buttonFor, typeExample, tally} = require('./browser.js');

const boxTexts = (page) => page.$$eval('#form2 input', (boxes) => boxes.map((b) => b.value));
const startTexts = (page) => page.$$eval('#form2 input', (boxes) => boxes.map((b) => b.defaultValue));
const results = (page) => page.$$eval('#Text6, #Text10, #Text11, #Text13', (boxes) => boxes.map((b) => b.value).join(' '));

async function reloaded(page) {
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('html[data-ready]');
}

// A phone discards a tab it needs the memory of without running the page's
// code again; the tab loads anew when the user comes back. What is kept must
// be kept as it changes: a tab opened from the page, which starts with a copy
// of its session, shows it while the page itself never went away.
async function copiedSession(page) {
  const opened = new Promise((resolve) => page.browser().once('targetcreated', resolve));
  await page.evaluate(() => window.open(location.href));
  const copy = await (await opened).page();
  await copy.waitForSelector('html[data-ready]');
  return copy;
}

const checks = [];
const check = (title, body) => checks.push({title, body});

// The worked example calculated, then a result typed over and a factor
// changed: what the boxes show, not what was calculated, comes back.
async function typeAndChange(page) {
  await typeExample(page);
  await page.keyboard.press('Enter');
  await page.focus('#Text13');
  await page.keyboard.press('End');
  await page.keyboard.type('9');
  await page.focus('#Text9');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('14');
}

const reloadedPage = async (page) => {
  await reloaded(page);
  return page;
};

for (const [how, again] of [['a reload', reloadedPage], ['a tab taking its session', copiedSession]]) {
  check(`after ${how} every box is back, and the form calculates from them`, async ({browser, url}) => {
    const page = await openPage(browser, url, 'phone');
    await typeAndChange(page);
    const before = await boxTexts(page);
    const after = await again(page);
    const problems = [];
    const texts = await boxTexts(after);
    if (JSON.stringify(texts) !== JSON.stringify(before)) {
      problems.push(`the boxes were ${JSON.stringify(before)}, are ${JSON.stringify(texts)}`);
    }
    // As a page that was never reloaded calculates them.
    const fresh = await openPage(browser, url, 'phone');
    await typeAndChange(fresh);
    for (const shown of [after, fresh]) {
      await shown.focus('#Text1');
      await shown.keyboard.press('Enter');
    }
    const [calculated, wanted] = [await results(after), await results(fresh)];
    if (calculated !== wanted) {
      problems.push(`Calculate then gives ${calculated}, not ${wanted}`);
    }
    for (const open of new Set([page, after, fresh])) {
      await open.close();
    }
    return problems;
  });
}

check('after Clear a reload brings back the empty boxes', async ({browser, url}) => {
  const page = await openPage(browser, url, 'phone');
  await typeExample(page);
  await page.keyboard.press('Enter');
  await page.tap(`#${buttonFor('clear').name}`);
  await reloaded(page);
  const after = await boxTexts(page);
  await page.close();
  return after.every((text) => text === '') ? [] : [`the boxes hold ${JSON.stringify(after)}`];
});

check('after Exit, starting again starts afresh', async ({browser, url}) => {
  const page = await openPage(browser, url, 'phone');
  await typeExample(page);
  await page.tap(`#${buttonFor('exit').name}`);
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.tap('#restart')]);
  await page.waitForSelector('html[data-ready]');
  const [after, start] = [await boxTexts(page), await startTexts(page)];
  await page.close();
  return JSON.stringify(after) === JSON.stringify(start) ? [] : [`the boxes hold ${JSON.stringify(after)}`];
});

check('a new tab and a new browser context start empty, and nothing outlives the session', async ({browser, url}) => {
  const page = await openPage(browser, url, 'phone');
  await typeExample(page);
  const problems = [];
  const kept = await page.evaluate(async () => [localStorage.length, document.cookie,
                                                (await indexedDB.databases()).length]);
  if (kept[0] !== 0 || kept[1] !== '' || kept[2] !== 0) {
    problems.push(`localStorage ${kept[0]} items, cookies «${kept[1]}», ${kept[2]} databases`);
  }
  const tab = await openPage(browser, url, 'phone');
  const context = await browser.createBrowserContext();
  const other = await openPage(context, url, 'phone');
  for (const [where, fresh] of [['a new tab', tab], ['a new context', other]]) {
    const [texts, start] = [await boxTexts(fresh), await startTexts(fresh)];
    if (JSON.stringify(texts) !== JSON.stringify(start)) {
      problems.push(`${where} shows ${JSON.stringify(texts)}`);
    }
  }
  await context.close();
  await tab.close();
  await page.close();
  return problems;
});

check('a pull at the top of the page does not reload it', async ({browser, url}) => {
  const page = await openPage(browser, url, 'phone');
  const overscroll = await page.evaluate(() => [document.documentElement, document.body].map(
    (e) => getComputedStyle(e).overscrollBehaviorY));
  await page.close();
  return overscroll.every((v) => v === 'contain' || v === 'none') ? []
    : [`overscroll-behavior-y of html and body: ${overscroll.join(', ')}`];
});

withSiteAndBrowser(async (site) => {
  const outcomes = tally();
  for (const {title, body} of checks) {
    outcomes.outcome(title, await body(site).catch((error) => [String(error)]));
  }
  outcomes.report();
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
