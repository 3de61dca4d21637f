// After Calculate on a phone, with its keyboard up, the results and the
// amount are in sight above the keyboard and the focus is where it was, in
// headless Chromium on the phone layout. A keyboard leaves some 400 px of
// an 844 px screen: here once with the layout viewport shrinking with it (as
// Firefox and pages that ask for it do), once with only the visual viewport
// shrinking (Chrome's and Safari's way), which a zoom makes here.
//   node keyboard_sight_test.js
'use strict';

const {openPage, withSiteAndBrowser, typeExample, shownResults, exampleResults, tally} =
  require('./browser.js');

const left = 420;
const keyboards = [
  {title: 'the layout viewport shrinking with the keyboard',
   up: (cdp) => cdp.send('Emulation.setDeviceMetricsOverride',
                         {width: 390, height: left, deviceScaleFactor: 3, mobile: true})},
  {title: 'only the visual viewport shrinking',
   up: (cdp) => cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor: 844 / left})},
];

const inSight = (page) => page.evaluate(() => {
  const view = visualViewport;
  return Array.from(document.querySelectorAll('#form2 input[data-result]'), (box) => {
    const r = box.getBoundingClientRect();
    return [box.id, r.top >= view.offsetTop - 0.5 && r.bottom <= view.offsetTop + view.height + 0.5];
  }).concat([['visual viewport', Math.round(view.height)]]);
});

withSiteAndBrowser(async ({browser, url}) => {
  const checks = tally();
  for (const keyboard of keyboards) {
    const page = await openPage(browser, url, 'phone');
    const cdp = await page.createCDPSession();
    const problems = [];
    try {
      await typeExample(page);
      const focused = await page.evaluate(() => document.activeElement.id);
      await keyboard.up(cdp);
      const before = await inSight(page);
      if (before.every(([, seen]) => seen === true)) {
        problems.push(`the results were in sight before Calculate: ${JSON.stringify(before)}`);
      }
      await page.keyboard.press('Enter');
      const after = await inSight(page);
      const hidden = after.filter(([, seen]) => seen === false).map(([id]) => id);
      if (hidden.length > 0) {
        problems.push(`out of sight after Enter: ${hidden.join(', ')} (${JSON.stringify(after)})`);
      }
      const [now, results] = [await page.evaluate(() => document.activeElement.id), await shownResults(page)];
      if (now !== focused) {
        problems.push(`the focus moved from ${focused} to ${now}`);
      }
      if (results.join(' ') !== exampleResults.join(' ')) {
        problems.push(`the results are ${results.join(', ')}`);
      }
    } catch (error) {
      problems.push(String(error));
    }
    await page.close();
    checks.outcome(`with ${keyboard.title}, Enter brings the results into sight`, problems);
  }
  checks.report();
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
