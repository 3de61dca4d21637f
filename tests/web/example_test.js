// The worked example in a browser other than the one the page's own checks
// drive (Firefox ESR): on both layouts, the example typed and calculated
// shows the results the core gives and tells the results' sentence as the
// focused box's description, and the layout really is the one asked for.
//   node example_test.js chromium|firefox
'use strict';

const {layouts, browsers, withSiteAndBrowser, facts, typeExample, shownResults, exampleResults,
       runChecks, report} = require('./browser.js');

const [which] = process.argv.slice(2);
if (!browsers[which]) {
  console.error('usage: node example_test.js chromium|firefox');
  process.exit(2);
}

// The worked example in one layout; what differs from what it must give.
const exampleCheck = (width) => ({title: 'the worked example', body: async (page) => {
  const problems = [];
  const shownWidth = await page.evaluate(() => window.innerWidth);
  if (shownWidth !== width) {
    problems.push(`the page is ${shownWidth} CSS px wide, not ${width}`);
  }
  await typeExample(page);
  await page.keyboard.press('Enter');
  const shown = await shownResults(page);
  if (shown.join(' ') !== exampleResults.join(' ')) {
    problems.push(`shows ${shown.join(', ')}, not ${exampleResults.join(', ')}`);
  }
  // The results are told as the focused box's description.
  const heard = await page.evaluate(
    () => document.activeElement.getAttribute('aria-description'));
  if (heard !== facts.example.heard) {
    problems.push(`the focused box is described ${JSON.stringify(heard)}`);
  }
  return problems;
}});

withSiteAndBrowser(async ({browser, url}) => {
  let passed = 0;
  let failed = 0;
  for (const [layout, viewport] of Object.entries(layouts)) {
    const [p, f] = await runChecks(browser, url, layout, `${which} ${layout}`,
                                   [exampleCheck(viewport.width)]);
    passed += p;
    failed += f;
  }
  report(passed, failed);
}, which).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
