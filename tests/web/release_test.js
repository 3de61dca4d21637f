// A new release takes over whole, in headless Chromium: release A is
// published and its worker caches it; then release B replaces it on the
// server, under two ways a host lets files be cached (every file for a day;
// only the module), and the page must end up ready on B's files only, with
// no page load that mixed files of the two. A page with nothing typed moves
// on at once; one with figures keeps A until the next start; a release whose
// module is missing on the server never takes over, and A goes on.
//
// A and B are copies of the built site, each file marked with its release
// and the worker written for each copy by the build's own script. The glue
// refuses a module of another release, as a real pair from two builds fails
// to link; every script reports a page of another release on the console.
//   node release_test.js
'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {launchBrowser, layouts, typeExample, tally} = require('./browser.js');
const {startSiteServer} = require('./site_server.js');

const work = path.join(process.env.TREMVIK_WORK, 'releases');

// A custom section of the module, named and holding the release's name:
// appended, it leaves the module valid and its code unchanged.
function customSection(name, payload) {
  const leb = (n) => {
    const bytes = [];
    do {
      let byte = n & 0x7f;
      n >>>= 7;
      bytes.push(n ? byte | 0x80 : byte);
    } while (n);
    return Buffer.from(bytes);
  };
  const content = Buffer.concat([leb(name.length), Buffer.from(name), Buffer.from(payload)]);
  return Buffer.concat([Buffer.from([0]), leb(content.length), content]);
}

// Reports, on the console, a script of another release than the page's.
const scriptMark = (file, release) => `
;(() => {
  const page = document.querySelector('meta[name="tremvik-release"]');
  (self.tremvikRelease = self.tremvikRelease || {})[${JSON.stringify(file)}] = '${release}';
  if (!page || page.content !== '${release}') {
    console.error('tremvik-mix: ${file} of ${release} in a page of ' + (page && page.content));
  }
})();
`;

// Before the glue: the module it instantiates must be of its own release.
const glueGuard = (release) => `
;(() => {
  const check = (result) => {
    const [section] = WebAssembly.Module.customSections(result.module, 'tremvik-release');
    const from = section ? new TextDecoder().decode(section) : 'none';
    self.tremvikRelease.module = from;
    if (from !== '${release}') {
      console.error('tremvik-mix: the module of ' + from + ' under the glue of ${release}');
      throw new WebAssembly.LinkError('a module of another build');
    }
    return result;
  };
  const streaming = WebAssembly.instantiateStreaming;
  const plain = WebAssembly.instantiate;
  WebAssembly.instantiateStreaming = (...args) => streaming(...args).then(check);
  WebAssembly.instantiate = (...args) => plain(...args).then(check);
})();
`;

function makeRelease(name) {
  const folder = path.join(work, name);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.cpSync(process.env.TREMVIK_SITE, folder, {recursive: true});
  for (const file of fs.readdirSync(folder)) {
    const full = path.join(folder, file);
    if (file === 'index.html') {
      const html = fs.readFileSync(full, 'utf8');
      fs.writeFileSync(full, html.replace('<head>', `<head>\n<meta name="tremvik-release" content="${name}">`));
    } else if (file === 'tremvik-form.wasm') {
      fs.appendFileSync(full, customSection('tremvik-release', name));
    } else if (file === 'tremvik-form.js') {
      fs.writeFileSync(full, scriptMark(file, name) + glueGuard(name) + fs.readFileSync(full, 'utf8'));
    } else if (file.endsWith('.js') && file !== 'sw.js') {
      fs.appendFileSync(full, scriptMark(file, name));
    } else if (file.endsWith('.css')) {
      fs.appendFileSync(full, `\n:root{--tremvik-release:"${name}"}\n`);
    }
  }
  execFileSync(process.env.TREMVIK_CMAKE, [
    `-DSITE=${folder}`, `-DTEMPLATE=${process.env.TREMVIK_SW_TEMPLATE}`,
    `-DVERSION=${process.env.TREMVIK_VERSION}`, `-DOUTPUT=${path.join(folder, 'sw.js')}`,
    '-P', process.env.TREMVIK_SW_WRITER]);
  return folder;
}

// What release each of the page's files came from.
const releaseShown = (page) => page.evaluate(() => ({
  page: document.querySelector('meta[name="tremvik-release"]')?.content,
  style: getComputedStyle(document.documentElement).getPropertyValue('--tremvik-release').trim()
    .replace(/"/g, ''),
  scripts: self.tremvikRelease || {},
  ready: document.documentElement.hasAttribute('data-ready'),
}));

function allOf(shown, release) {
  const files = [shown.page, shown.style, ...Object.values(shown.scripts)];
  return shown.ready && files.length >= 7 && files.every((r) => r === release);
}

// Waits, a bounded time, for the page to be ready on `release` alone.
async function readyOn(page, release, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let shown = null;
  while (Date.now() < until) {
    shown = await releaseShown(page).catch(() => null);
    if (shown && allOf(shown, release)) {
      return [];
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return [`not ready on ${release} alone: ${JSON.stringify(shown)}`];
}

// A worker active for the page, controlling it, with its cache complete.
const workerActive = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return Boolean(registration?.active && navigator.serviceWorker.controller);
}, {timeout: 30000, polling: 200});

const caching = [
  {title: 'every file cacheable for a day', headers: () => ({'Cache-Control': 'max-age=86400'})},
  {title: 'only the module cacheable', headers: (file) => ({
    'Cache-Control': file.endsWith('.wasm') ? 'max-age=86400' : 'no-cache'})},
];

async function openWatched(context, url, mixes) {
  const page = await context.newPage();
  page.on('console', (message) => {
    if (/tremvik-mix|cannot run/.test(message.text())) {
      mixes.push(message.text());
    }
  });
  await page.setViewport(layouts.phone);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// Each way: A, then B with nothing typed (at once), B with figures typed
// (at the next start), B missing its module (never).
async function tryWay(chromium, way, [a, b]) {
  const faults = {};
  const server = await startSiteServer({folder: a, headers: way.headers, faults});
  const context = await chromium.browser.createBrowserContext();
  const mixes = [];
  const problems = [];
  const expect = async (what, promise) => {
    for (const problem of await promise) {
      problems.push(`${what}: ${problem}`);
    }
  };
  try {
    let page = await openWatched(context, server.url, mixes);
    await expect('A published', readyOn(page, 'A'));
    await workerActive(page);

    // Nothing typed: B comes at once, the page reloading itself.
    server.publish(b);
    await page.reload({waitUntil: 'load'});
    await expect('B published, nothing typed', readyOn(page, 'B'));
    const caches = await page.evaluate(() => caches.keys());
    if (caches.length !== 1) {
      problems.push(`caches kept: ${caches.join(', ')}`);
    }
    await page.close();

    // Figures typed: A stays while B waits, and B comes at the next start.
    server.publish(a);
    page = await openWatched(context, server.url, mixes);
    await expect('A again, nothing typed', readyOn(page, 'A'));
    await typeExample(page);
    const typed = await page.$$eval('#form2 input', (boxes) => boxes.map((box) => box.value));
    server.publish(b);
    const waits = await page.evaluate(async () => {
      window.notReloaded = true;
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let tries = 0; tries < 150 && !registration.waiting; ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      return Boolean(registration.waiting);
    }).catch(() => false);
    if (!waits) {
      problems.push('with figures typed, B does not wait for the next start');
    }
    // Time for a reload that must not come.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const still = await page.$$eval('#form2 input', (boxes) => boxes.map((box) => box.value));
    const same = await page.evaluate(() => window.notReloaded === true);
    if (JSON.stringify(still) !== JSON.stringify(typed) || !same) {
      problems.push(`with figures typed the page was reloaded (${!same}) or lost them`);
    }
    await expect('B waiting, figures typed', readyOn(page, 'A', 1));
    await page.close();
    page = await openWatched(context, server.url, mixes);
    await expect('the next start', readyOn(page, 'B'));
    await page.close();

    // B's module missing: B never takes over, A goes on; mended, B comes.
    server.publish(a);
    page = await openWatched(context, server.url, mixes);
    await expect('A a third time', readyOn(page, 'A'));
    faults['tremvik-form.wasm'] = {kind: 'missing'};
    server.publish(b);
    const installed = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      try {
        await registration.update();
      } catch {
        // an update that fails to install rejects here or not at all
      }
      await new Promise((resolve) => setTimeout(resolve, 1000));
      return Boolean(registration.waiting || registration.installing);
    });
    if (installed) {
      problems.push('a release without its module was installed');
    }
    await page.reload({waitUntil: 'load'});
    await expect('B without its module', readyOn(page, 'A'));
    delete faults['tremvik-form.wasm'];
    await page.reload({waitUntil: 'load'});
    await expect('B mended', readyOn(page, 'B'));
  } finally {
    await context.close();
    await server.stop();
  }
  return problems.concat(mixes.map((mix) => `a page load said «${mix}»`));
}

async function main() {
  const releases = [makeRelease('A'), makeRelease('B')];
  const chromium = await launchBrowser(process.env.TREMVIK_WORK);
  const checks = tally();
  try {
    for (const way of caching) {
      // A worker that never settles must fail the way, not hang it.
      const hung = new Promise((resolve) => setTimeout(() => resolve(['no end within 120 s']), 120000).unref());
      const problems = await Promise.race([
        tryWay(chromium, way, releases).catch((error) => [String(error)]), hung]);
      checks.outcome(`with ${way.title}, each release runs whole`, problems);
    }
  } finally {
    await chromium.stop();
  }
  checks.report();
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
