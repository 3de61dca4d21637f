// Figures of the browser face (information, not a test), each beside a
// floor: a bare page of one box whose Enter "calculates" (doubles the
// number) with the site's icons, manifest and service worker, the least a
// page of this kind can be; and beside both the page alone: the site's own
// page and stylesheet with the floor's script in place of the form, its
// scripts and its module, which tells what the form itself costs.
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
  fs.writeFileSync(path.join(floor, 'floor.js'), floorScript('box'));
  writeWorker(floor);
  return floor;
}

// The floor's one handler, on the box of the given id.
function floorScript(id) {
  return `'use strict';
const box = document.getElementById('${id}');
box.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    box.value = String(Number(box.value) * 2);
  }
});
box.focus();
document.documentElement.dataset.ready = '';
performance.mark('tremvik-ready');
navigator.serviceWorker.register('sw.js');
`;
}

// The site's worker with the lists of another folder's files: those the
// site's worker keeps only when asked for are kept so here too.
function writeWorker(floor) {
  const siteWorker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const listed = (name) => new RegExp(`const ${name} = \\[\\n[^]*?\\];`);
  const onDemand = (listed('ON_DEMAND').exec(siteWorker)?.[0] ?? '').match(/'\.\/[^']*'/g) ?? [];
  const entries = {FILES: [], ON_DEMAND: []};
  for (const file of filesUnder(floor).sort()) {
    const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(floor, file))).digest('base64');
    const name = `'./${file === 'index.html' ? '' : file}'`;
    entries[onDemand.includes(name) ? 'ON_DEMAND' : 'FILES'].push(`  [${name}, 'sha256-${digest}'],\n`);
  }
  let worker = siteWorker.replace(/const CACHE = '[^']*'/, "const CACHE = 'tremvik-floor'");
  for (const [name, list] of Object.entries(entries)) {
    worker = worker.replace(listed(name), `const ${name} = [\n${list.join('')}];`);
  }
  fs.writeFileSync(path.join(floor, 'sw.js'), worker);
}

// The site's page alone: its index.html, stylesheet, icons and manifest,
// with the floor's script (on the first box) for the page's scripts and no
// module.
function writePageAlone() {
  const alone = path.join(work, 'page-alone-site');
  fs.rmSync(alone, {recursive: true, force: true});
  fs.mkdirSync(path.join(alone, 'icons'), {recursive: true});
  for (const file of filesUnder(site).filter((f) => f.startsWith('icons/') || /[.](css|webmanifest)$/.test(f))) {
    fs.copyFileSync(path.join(site, file), path.join(alone, file));
  }
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8')
    .replace(/<link rel="preload"[^>]*>\n/, '')
    .replace(/(<script src="[^"]*" defer><\/script>\n)+/, '<script src="floor.js" defer></script>\n');
  fs.writeFileSync(path.join(alone, 'index.html'), html);
  const first = /<input id="([^"]+)"/.exec(html)[1];
  fs.writeFileSync(path.join(alone, 'floor.js'), floorScript(first));
  writeWorker(alone);
  return alone;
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
      // A page can be ready before its first paint: the paint is waited for.
      const [paint, ready] = await page.evaluate(() => new Promise((resolve) => {
        const ready = performance.getEntriesByName('tremvik-ready')[0].startTime;
        new PerformanceObserver((list, observer) => {
          const entry = list.getEntriesByName('first-paint')[0];
          if (entry) {
            observer.disconnect();
            resolve([entry.startTime, ready]);
          }
        }).observe({type: 'paint', buffered: true});
      }));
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
  const folders = {site, floor: writeFloor(), 'page alone': writePageAlone()};
  const names = Object.keys(folders);
  const rows = Object.fromEntries(names.map((name) => [name, bytesOf(folders[name])]));
  printBytes('The site', rows.site);
  printBytes('The floor', rows.floor);
  printBytes('The page alone', rows['page alone']);

  const servers = {};
  for (const name of names) {
    servers[name] = await startServer(folders[name]);
  }
  const chromium = await launchBrowser(work);
  try {
    console.log('\nA first visit, as the server was asked (each file once, compressed as a server would send it):\n');
    console.log('| | requests | bytes | gzip -9 | brotli |\n|---|---:|---:|---:|---:|');
    const asked = {};
    for (const name of names) {
      asked[name] = await firstVisitRequests(chromium.browser, servers[name]);
      printFirstVisit(name, asked[name], rows[name]);
    }
    console.log('');
    for (const name of names) {
      console.log(`${name}: ${asked[name].join(' ')}`);
    }

    console.log('\n| CPU | visit | first paint, ms: site | floor | page alone | ready, ms: site | floor | page alone | ' +
                'ready, site ÷ floor | page alone ÷ floor |');
    console.log('|---|---|---:|---:|---:|---:|---:|---:|---:|---:|');
    for (const slowdown of [1, 4]) {
      const figures = {};
      for (const visit of ['first', 'worker']) {
        figures[visit] = {ratio: [], aloneRatio: []};
        for (const name of names) {
          figures[visit][name] = [];
        }
      }
      for (const name of names) {
        await visitTwice(chromium.browser, servers[name].url, slowdown); // warm-up
      }
      for (let i = 0; i < runs; ++i) {
        // Each round in an order that turns by one.
        const order = names.map((_, k) => names[(i + k) % names.length]);
        const round = {};
        for (const which of order) {
          round[which] = await visitTwice(chromium.browser, servers[which].url, slowdown);
        }
        for (const [v, visit] of ['first', 'worker'].entries()) {
          for (const name of names) {
            figures[visit][name].push(round[name][v]);
          }
          figures[visit].ratio.push(round.site[v].ready / round.floor[v].ready);
          figures[visit].aloneRatio.push(round['page alone'][v].ready / round.floor[v].ready);
        }
      }
      const cpu = slowdown === 1 ? 'as is' : `${slowdown}× slower`;
      for (const visit of ['first', 'worker']) {
        const f = figures[visit];
        const column = (key) => names.map((name) => summary(f[name].map((t) => t[key]))).join(' | ');
        console.log(`| ${cpu} | ${visit === 'first' ? 'first' : 'from the worker'} | ${column('paint')} | ` +
                    `${column('ready')} | ${median(f.ratio).toFixed(2)} | ${median(f.aloneRatio).toFixed(2)} |`);
      }
    }
    console.log(`\nmedian (min–max) of ${runs} rounds each, after one warm-up of each`);
  } finally {
    await chromium.stop();
    for (const name of names) {
      await stopServer(servers[name]);
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
