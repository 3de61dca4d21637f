// The worked example in a browser other than the one the page's own checks
// drive (Firefox ESR): on both layouts, the example typed and calculated
// shows the results the core gives and puts the results' sentence in a live
// region, and the layout really is the one asked for.
//   node example_test.js chromium|firefox
'use strict';

const {layouts, browsers, openPage, withSiteAndBrowser, facts, typeExample, shownResults,
       exampleResults, report} = require('./browser.js');

const [which] = process.argv.slice(2);
if (!browsers[which]) {
  console.error('usage: node example_test.js chromium|firefox');
  process.exit(2);
}

withSiteAndBrowser(async ({browser, url}) => {
  let passed = 0;
  let failed = 0;
  for (const [layout, viewport] of Object.entries(layouts)) {
    const page = await openPage(browser, url, layout);
    const problems = [];
    try {
      const width = await page.evaluate(() => window.innerWidth);
      if (width !== viewport.width) {
        problems.push(`the page is ${width} CSS px wide, not ${viewport.width}`);
      }
      await typeExample(page);
      await page.keyboard.press('Enter');
      const shown = await shownResults(page);
      if (shown.join(' ') !== exampleResults.join(' ')) {
        problems.push(`shows ${shown.join(', ')}, not ${exampleResults.join(', ')}`);
      }
      const heard = await page.evaluate(() => Array.from(document.querySelectorAll('[aria-live]'),
                                                         (region) => region.textContent));
      if (!heard.includes(facts.example.heard)) {
        problems.push(`the live regions hold ${JSON.stringify(heard)}`);
      }
    } catch (error) {
      problems.push(String(error));
    }
    await page.close();
    problems.length === 0 ? ++passed : ++failed;
    console.log(`${problems.length === 0 ? 'ok    ' : 'FAILED'} ${which} ${layout}: the worked example`);
    for (const problem of problems) {
      console.log(`         ${problem}`);
    }
  }
  report(passed, failed);
}, which).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
