// Installing and running offline, in headless Chromium on the desktop: the
// browser finds nothing that keeps the site from being installed, the service
// worker caches the site on the first visit (the install icons once they are
// asked for), and with the server stopped a reload is answered by the worker
// and the worked example still calculates.
//   node offline_test.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {startServer, stopServer, launchBrowser, openPage, facts, typeExample, shownResults,
       exampleResults, tally} = require('./browser.js');

// The site's files, by their paths from its folder.
function filesUnder(folder, prefix = '') {
  return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => entry.isDirectory()
    ? filesUnder(path.join(folder, entry.name), `${prefix}${entry.name}/`)
    : [`${prefix}${entry.name}`]);
}

async function calculateExample(page) {
  await typeExample(page);
  await page.keyboard.press('Enter');
  return shownResults(page);
}

// The icons a browser asks for only to install the app.
const installIcon = /^icons\/.*-512[.]png$/;

async function main() {
  const installIcons = filesUnder(process.env.TREMVIK_SITE).filter((f) => installIcon.test(f));
  const server = await startServer(process.env.TREMVIK_SITE);
  const chromium = await launchBrowser(process.env.TREMVIK_WORK);
  const checks = tally();
  const outcome = (ok, title, detail) => checks.outcome(title, ok ? [] : [detail]);
  try {
    const page = await openPage(chromium.browser, server.url, 'desktop');
    const cdp = await page.createCDPSession();
    // The worker has cached every file once it is active.
    const [cacheName, cachedPaths] = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await new Promise((resolve) => {
        if (navigator.serviceWorker.controller) {
          resolve();
        } else {
          navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true});
        }
      });
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      const paths = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
      return [registration.active ? names.join(' ') : '', paths.sort()];
    });
    const version = process.env.TREMVIK_VERSION;
    outcome(new RegExp(`^tremvik-${version.replace('.', '\\.')}-[0-9a-f]{12}$`).test(cacheName),
            `the site is cached under its version, ${version}`, `caches: «${cacheName}»`);
    // (The browser keeps the worker's own script itself, and the page is
    // kept by the address of the site's folder, not again by its name; the
    // large icons only installing asks for.)
    const siteFiles = ['', ...filesUnder(process.env.TREMVIK_SITE)
      .filter((f) => f !== 'sw.js' && f !== 'index.html' && !installIcon.test(f))].sort();
    outcome(JSON.stringify(cachedPaths) === JSON.stringify(siteFiles),
            'every file of the site but the install icons is cached on the first visit',
            `cached ${JSON.stringify(cachedPaths)}, the site has ${JSON.stringify(siteFiles)}`);

    // The worker takes what the page has loaded from the browser's cache.
    const asked = server.downloads.slice();
    const twice = [...new Set(asked.filter((p, i) => asked.indexOf(p) !== i))];
    outcome(twice.length === 0 && asked.length === siteFiles.length + 1,
            'a first visit downloads each file from the server once',
            `downloaded ${JSON.stringify(asked)}, asked for ${JSON.stringify(server.requests)}`);

    // An install icon, once asked for, is kept with the rest of the release.
    const kept = await page.evaluate(async (icons) => {
      const [name] = await caches.keys();
      const cache = await caches.open(name);
      const answers = await Promise.all(icons.map((icon) => fetch(icon).then((r) => r.ok && r.blob())));
      const sizes = answers.map((blob) => blob && blob.size);
      return {sizes, cached: await Promise.all(icons.map((icon) => cache.match(icon).then(Boolean)))};
    }, installIcons);
    const iconSizes = installIcons.map((icon) => fs.statSync(path.join(process.env.TREMVIK_SITE, icon)).size);
    outcome(installIcons.length > 0 && JSON.stringify(kept.sizes) === JSON.stringify(iconSizes) &&
            kept.cached.every(Boolean),
            'an install icon is answered whole and kept once it is asked for',
            `${JSON.stringify(installIcons)}: ${JSON.stringify(kept)}, the files are ${JSON.stringify(iconSizes)}`);

    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    outcome(installabilityErrors.length === 0, 'the browser can install the site as an app',
            JSON.stringify(installabilityErrors));

    const manifest = await cdp.send('Page.getAppManifest');
    const parsed = JSON.parse(manifest.data || '{}');
    outcome(manifest.errors.length === 0 && parsed.icons?.some((i) => i.purpose === 'maskable') &&
            parsed.theme_color === facts.window.colour &&
            parsed.background_color === facts.window.colour,
            "the manifest has a maskable icon and the window's colour",
            JSON.stringify({errors: manifest.errors, parsed}));

    await stopServer(server);
    const response = await page.reload({waitUntil: 'load'});
    await page.waitForSelector('html[data-ready]', {timeout: 10000});
    outcome(response?.fromServiceWorker() === true, 'with the server stopped, the worker answers a reload',
            `response from the worker: ${response?.fromServiceWorker()}`);
    const shown = await calculateExample(page);
    outcome(shown.join(' ') === exampleResults.join(' '), 'offline, the worked example calculates',
            `shows ${shown.join(', ')}`);
    const offlineIcons = await page.evaluate((icons) =>
      Promise.all(icons.map((icon) => fetch(icon).then((r) => r.ok && r.blob()).then((b) => b && b.size, () => 0))),
    installIcons);
    outcome(JSON.stringify(offlineIcons) === JSON.stringify(installIcons.map(
      (icon) => fs.statSync(path.join(process.env.TREMVIK_SITE, icon)).size)),
            'offline, the install icons asked for before are answered', JSON.stringify(offlineIcons));
    // What answered was not the server: it is gone.
    const refused = await fetch(server.url).then(() => false, () => true);
    outcome(refused, 'the server is really gone', 'the server still answers');
  } finally {
    await chromium.stop();
    await stopServer(server);
  }
  checks.report();
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
