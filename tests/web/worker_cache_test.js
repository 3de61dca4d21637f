// The service worker keeps no copy of a file that is not this build's. It
// takes the files the page has just loaded from the browser's HTTP cache,
// where an older copy may be (a visit before an update, a server half-way
// through one): such a copy fails the build's digest and is fetched anew,
// and while the server itself still has it the worker is not installed at
// all, rather than caching the wrong file under the new version.
//   node worker_cache_test.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {startServer, stopServer, launchBrowser, openPage, tally} = require('./browser.js');

// Registers the worker (again) and waits until it is installed or given up.
const install = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.register('sw.js');
  const worker = registration.installing ?? registration.waiting ?? registration.active;
  // An install that fails before the registration is handed back leaves it
  // with no worker at all.
  if (!worker) {
    return 'redundant';
  }
  while (!['activated', 'redundant'].includes(worker.state)) {
    await new Promise((resolve) => worker.addEventListener('statechange', resolve, {once: true}));
  }
  return worker.state;
});

const cachedFile = (page, file) => page.evaluate(async (file) => {
  const names = (await caches.keys()).filter((name) => name.startsWith('tremvik-'));
  const response = names.length === 1 ? await (await caches.open(names[0])).match(file) : undefined;
  return [names.length, response ? await response.text() : null];
}, file);

async function main() {
  const site = path.join(process.env.TREMVIK_WORK, 'worker-cache-site');
  fs.rmSync(site, {recursive: true, force: true});
  fs.cpSync(process.env.TREMVIK_SITE, site, {recursive: true});
  const script = path.join(site, 'face.js');
  const built = fs.readFileSync(script, 'utf8');
  const older = `${built}\n// an older copy\n`;

  const server = await startServer(site);
  const chromium = await launchBrowser(process.env.TREMVIK_WORK);
  const checks = tally();
  const outcome = (ok, title, detail) => checks.outcome(title, ok ? [] : [detail]);
  try {
    fs.writeFileSync(script, older);
    const page = await openPage(chromium.browser, server.url, 'desktop');
    const first = await install(page);
    const [caches] = await cachedFile(page, 'face.js');
    outcome(first === 'redundant' && caches === 0,
            'while the server has a file that is not the build\'s, the worker is not installed',
            `the worker is ${first}, with ${caches} caches`);

    // The server now has the build's copy, the browser's HTTP cache still
    // the older one the page loaded.
    fs.writeFileSync(script, built);
    const second = await install(page);
    const [count, text] = await cachedFile(page, 'face.js');
    outcome(second === 'activated' && count === 1 && text === built,
            'an older copy in the HTTP cache is fetched anew, and the build\'s is cached',
            `the worker is ${second}; ${count} caches; face.js cached ${text === older ? 'as the older copy' : text === null ? 'not at all' : 'changed'}`);
  } finally {
    await chromium.stop();
    await stopServer(server);
    fs.rmSync(site, {recursive: true, force: true});
  }
  checks.report();
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
