// Figures of the browser face (information, not a test): the site's bytes,
// raw and gzip-compressed, and the time from navigation to the first paint
// and to the form being ready, on the desktop and with the CPU slowed four
// times as a cheap phone, on a first visit and on a visit the service worker
// serves. Runs against build/web/site with the web build's puppeteer-core.
//   node bench/web_figures.js [RUNS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {startServer, stopServer, launchBrowser} = require('../tests/web/browser.js');

const runs = Number(process.argv[2] || 10);
const site = process.env.TREMVIK_SITE;

function siteBytes() {
  const rows = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) {
        walk(file);
      } else {
        const data = fs.readFileSync(file);
        rows.push([path.relative(site, file), data.length, zlib.gzipSync(data, {level: 9}).length]);
      }
    }
  };
  walk(site);
  return rows.sort((a, b) => b[1] - a[1]);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const summary = (values) =>
  `${median(values).toFixed(1)} (${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)})`;

// One visit in a fresh browser context (nothing cached, no worker), then a
// second one that the worker serves.
async function visitTwice(browser, url, slowdown) {
  const context = await browser.createBrowserContext();
  const times = [];
  for (const visit of ['first', 'worker']) {
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    await page.setViewport({width: 1280, height: 800});
    const response = await page.goto(url, {waitUntil: 'load'});
    await page.waitForSelector('html[data-ready]');
    const [paint, ready] = await page.evaluate(() => [
      performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
      performance.getEntriesByName('tremvik-ready')[0]?.startTime ?? NaN]);
    if (visit === 'first') {
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
    } else if (!response.fromServiceWorker()) {
      throw new Error('the second visit did not come from the service worker');
    }
    times.push({paint, ready});
    await page.close();
  }
  await context.close();
  return times;
}

async function main() {
  const rows = siteBytes();
  console.log('| file | bytes | gzip -9 |\n|---|---:|---:|');
  for (const [file, raw, gzip] of rows) {
    console.log(`| ${file} | ${raw.toLocaleString('en')} | ${gzip.toLocaleString('en')} |`);
  }
  const total = rows.reduce((sum, r) => [sum[0] + r[1], sum[1] + r[2]], [0, 0]);
  console.log(`| **all** | **${total[0].toLocaleString('en')}** | **${total[1].toLocaleString('en')}** |\n`);

  const server = await startServer(site);
  const chromium = await launchBrowser(process.env.TREMVIK_WORK);
  try {
    console.log(`| CPU | visit | navigation → first paint, ms | navigation → ready, ms |\n|---|---|---:|---:|`);
    for (const slowdown of [1, 4]) {
      const first = {paint: [], ready: []};
      const worker = {paint: [], ready: []};
      await visitTwice(chromium.browser, server.url, slowdown); // warm-up
      for (let i = 0; i < runs; ++i) {
        const [a, b] = await visitTwice(chromium.browser, server.url, slowdown);
        first.paint.push(a.paint);
        first.ready.push(a.ready);
        worker.paint.push(b.paint);
        worker.ready.push(b.ready);
      }
      const cpu = slowdown === 1 ? 'as is' : `${slowdown}× slower`;
      console.log(`| ${cpu} | first | ${summary(first.paint)} | ${summary(first.ready)} |`);
      console.log(`| ${cpu} | from the service worker | ${summary(worker.paint)} | ${summary(worker.ready)} |`);
    }
    console.log(`\nmedian (min–max) of ${runs} runs each, after one warm-up`);
  } finally {
    await chromium.stop();
    await stopServer(server);
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
