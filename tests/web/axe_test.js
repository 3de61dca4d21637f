// An independent check of the page's accessibility: axe-core's rules (WCAG
// 2.x A and AA and its best practices), in one layout, in each state a user
// meets: as the page opens, after the worked example is calculated, with the
// overflow message open, and after Exit has ended the program. Every
// violation is reported with the rule, its impact and the elements it found.
//   node axe_test.js desktop|phone
'use strict';

const fs = require('node:fs');
const {layouts, withSiteAndBrowser, facts, buttonFor, typeExample, runChecks, report} =
  require('./browser.js');

const [layout] = process.argv.slice(2);
if (!layouts[layout]) {
  console.error('usage: node axe_test.js desktop|phone');
  process.exit(2);
}

// Given to the page through the browser's own evaluation, which the page's
// content security policy (no inline script) leaves alone.
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const states = [
  {title: 'as the page opens', reach: async () => {}},
  {title: 'after the worked example is calculated', reach: async (page) => {
    await typeExample(page);
    await page.keyboard.press('Enter');
  }},
  {title: 'with the overflow message open', reach: async (page) => {
    await page.focus(`#${facts.example.typed[0].name}`);
    await page.keyboard.type('1e400');
    await page.keyboard.press('Enter');
    await page.waitForSelector('dialog[open]');
  }},
  {title: `after ${buttonFor('exit').text}`, reach: async (page) => {
    await page.click(`#${buttonFor('exit').name}`);
    await page.waitForFunction((name) => !document.getElementById(name), {}, facts.tabOrder[0]);
  }},
];

async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run(document, {
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',
                                      'best-practice']},
      resultTypes: ['violations'],
    });
    return results.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help,
      nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary.replace(/\s+/g, ' ')}`),
    }));
  });
}

const checks = states.map(({title, reach}) => ({title, body: async (page) => {
  await reach(page);
  return (await violations(page)).flatMap((v) => [
    `${v.id} (${v.impact}): ${v.help}`, ...v.nodes.map((n) => `    ${n}`)]);
}}));

withSiteAndBrowser(async ({browser, url}) => {
  report(...await runChecks(browser, url, layout, layout, checks));
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
