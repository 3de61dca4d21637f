// Figures of the browser face (information, not a test), each beside a
// floor: a bare page of one box whose Enter "calculates" (doubles the
// number) with the site's icons, manifest and service worker, the least a
// page of this kind can be.
//  - bytes: every file raw, gzip -9 and brotli (quality 11), and what a first
//    visit asks the server for (requests, bytes), site and floor;
//  - time from navigation to the first paint and to ready (Enter
//    calculates), on a first visit and on one the worker serves, on the
//    desktop and with the CPU slowed four times as a cheap phone. Site and
//    floor are measured in pairs, in alternating order, each visit in a new
//    browser context; the ratio is the median of the pairs' ratios.
// Runs against build/web/site with the web build's puppeteer-core.
//   node bench/web_figures.js [RUNS]
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {startServer, stopServer, launchBrowser} = require('../tests/web/browser.js');

const runs = Number(process.argv[2] || 15);
const site = process.env.TREMVIK_SITE;
const work = process.env.TREMVIK_WORK;

const filesUnder = (folder, prefix = '') => fs.readdirSync(folder, {withFileTypes: true})
  .flatMap((e) => e.isDirectory() ? filesUnder(path.join(folder, e.name), `${prefix}${e.name}/`)
                                  : [`${prefix}${e.name}`]);

// The floor: the site's icons and manifest, its worker with the floor's own
// list of files, and a page whose script is ready as soon as it runs.
function writeFloor() {
  const floor = path.join(work, 'floor-site');
  fs.rmSync(floor, {recursive: true, force: true});
  fs.mkdirSync(path.join(floor, 'icons'), {recursive: true});
  for (const file of filesUnder(site).filter((f) => f.startsWith('icons/') || f === 'manifest.webmanifest')) {
    fs.copyFileSync(path.join(site, file), path.join(floor, file));
  }
  fs.writeFileSync(path.join(floor, 'index.html'), `<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>floor</title>
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/tremvik-192.png" sizes="192x192">
<script src="floor.js" defer></script>
</head>
<body>
<input id="box" inputmode="decimal">
</body>
</html>
`);
  fs.writeFileSync(path.join(floor, 'floor.js'), `'use strict';
const box = document.getElementById('box');
box.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    box.value = String(Number(box.value) * 2);
  }
});
box.focus();
document.documentElement.dataset.ready = '';
performance.mark('tremvik-ready');
navigator.serviceWorker.register('sw.js');
`);
  const entries = filesUnder(floor).sort().map((file) => {
    const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(floor, file))).digest('base64');
    return `  ['./${file === 'index.html' ? '' : file}', 'sha256-${digest}'],\n`;
  });
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8')
    .replace(/const FILES = \[\n[^]*?\];/, `const FILES = [\n${entries.join('')}];`)
    .replace(/const CACHE = '[^']*'/, "const CACHE = 'tremvik-floor'");
  fs.writeFileSync(path.join(floor, 'sw.js'), worker);
  return floor;
}

function bytesOf(folder) {
  return filesUnder(folder).map((file) => {
    const data = fs.readFileSync(path.join(folder, file));
    return {file, raw: data.length, gzip: zlib.gzipSync(data, {level: 9}).length,
            brotli: zlib.brotliCompressSync(data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length};
  }).sort((a, b) => b.raw - a.raw);
}

const n = (v) => v.toLocaleString('en');
const sum = (rows, key) => rows.reduce((total, r) => total + r[key], 0);

function printBytes(name, rows) {
  console.log(`\n${name}:\n\n| file | bytes | gzip -9 | brotli |\n|---|---:|---:|---:|`);
  for (const r of rows) {
    console.log(`| ${r.file} | ${n(r.raw)} | ${n(r.gzip)} | ${n(r.brotli)} |`);
  }
  console.log(`| **all** | **${n(sum(rows, 'raw'))}** | **${n(sum(rows, 'gzip'))}** | **${n(sum(rows, 'brotli'))}** |`);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const summary = (values) =>
  `${median(values).toFixed(1)} (${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)})`;

// A first visit in a new browser context (nothing cached, no worker), once
// the worker has cached everything, then a visit the worker serves.
async function visitTwice(browser, url, slowdown) {
  const context = await browser.createBrowserContext();
  const times = [];
  try {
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
        throw new Error(`${url}: the second visit did not come from the service worker`);
      }
      times.push({paint, ready});
      await page.close();
    }
  } finally {
    await context.close();
  }
  return times;
}

// What the server was asked for on one first visit, until the worker has
// cached the site.
async function firstVisitRequests(browser, server) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    server.requests.length = 0;
    await page.goto(server.url, {waitUntil: 'load'});
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    return server.requests.slice();
  } finally {
    await context.close();
  }
}

function printFirstVisit(name, asked, rows) {
  const byFile = Object.fromEntries(rows.map((r) => [`/${r.file === 'index.html' ? '' : r.file}`, r]));
  const fetched = asked.map((p) => byFile[p]).filter(Boolean);
  console.log(`| ${name} | ${asked.length} | ${n(sum(fetched, 'raw'))} | ${n(sum(fetched, 'gzip'))} | ${n(sum(fetched, 'brotli'))} |`);
}

async function main() {
  const floor = writeFloor();
  const siteRows = bytesOf(site);
  const floorRows = bytesOf(floor);
  printBytes('The site', siteRows);
  printBytes('The floor', floorRows);

  const siteServer = await startServer(site);
  const floorServer = await startServer(floor);
  const chromium = await launchBrowser(work);
  try {
    const siteAsked = await firstVisitRequests(chromium.browser, siteServer);
    const floorAsked = await firstVisitRequests(chromium.browser, floorServer);
    console.log('\nA first visit, as the server was asked (each file once, compressed as a server would send it):\n');
    console.log('| | requests | bytes | gzip -9 | brotli |\n|---|---:|---:|---:|---:|');
    printFirstVisit('site', siteAsked, siteRows);
    printFirstVisit('floor', floorAsked, floorRows);
    console.log(`\nsite: ${siteAsked.join(' ')}\nfloor: ${floorAsked.join(' ')}`);

    console.log('\n| CPU | visit | first paint, ms: site | floor | ready, ms: site | floor | ready, site ÷ floor |');
    console.log('|---|---|---:|---:|---:|---:|---:|');
    for (const slowdown of [1, 4]) {
      const figures = {first: {site: [], floor: [], ratio: []}, worker: {site: [], floor: [], ratio: []}};
      await visitTwice(chromium.browser, siteServer.url, slowdown); // warm-up
      await visitTwice(chromium.browser, floorServer.url, slowdown);
      for (let i = 0; i < runs; ++i) {
        const order = i % 2 ? ['floor', 'site'] : ['site', 'floor'];
        const pair = {};
        for (const which of order) {
          pair[which] = await visitTwice(chromium.browser, (which === 'site' ? siteServer : floorServer).url, slowdown);
        }
        for (const [v, visit] of ['first', 'worker'].entries()) {
          figures[visit].site.push(pair.site[v]);
          figures[visit].floor.push(pair.floor[v]);
          figures[visit].ratio.push(pair.site[v].ready / pair.floor[v].ready);
        }
      }
      const cpu = slowdown === 1 ? 'as is' : `${slowdown}× slower`;
      for (const visit of ['first', 'worker']) {
        const f = figures[visit];
        console.log(`| ${cpu} | ${visit === 'first' ? 'first' : 'from the worker'} | ` +
                    `${summary(f.site.map((t) => t.paint))} | ${summary(f.floor.map((t) => t.paint))} | ` +
                    `${summary(f.site.map((t) => t.ready))} | ${summary(f.floor.map((t) => t.ready))} | ` +
                    `${median(f.ratio).toFixed(2)} |`);
      }
    }
    console.log(`\nmedian (min–max) of ${runs} pairs each, after one warm-up of each`);
  } finally {
    await chromium.stop();
    await stopServer(siteServer);
    await stopServer(floorServer);
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
