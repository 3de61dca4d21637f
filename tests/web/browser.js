// What every check of the page needs: the site served by a static server of
// its own on 127.0.0.1, and Debian's Chromium, headless, with a profile of
// its own in the build tree. Both are stopped by their process ids.
'use strict';

const {spawn} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// Desktop, and a phone held upright: as wide as a common phone, three
// device pixels to a CSS pixel, touch.
const layouts = {
  desktop: {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
  phone: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
};

// python3's own static server, on a port the system picks. The paths it
// was asked for, in order, are kept in `requests`, and those it sent whole
// (status 200) in `downloads`: it gives no freshness lifetime, so a browser
// asks again about a file built moments ago, and is answered 304, no file.
function startServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
                         {cwd: site, stdio: ['ignore', 'pipe', 'pipe']});
    const requests = [];
    const downloads = [];
    let logged = '';
    server.stderr.on('data', (chunk) => {
      logged += chunk;
      const lines = logged.split('\n');
      logged = lines.pop();
      for (const line of lines) {
        const asked = /"GET (\S+) HTTP\/[\d.]+" (\d+)/.exec(line);
        if (asked) {
          requests.push(asked[1]);
          if (asked[2] === '200') {
            downloads.push(asked[1]);
          }
        }
      }
    });
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) {
        server.stdout.removeAllListeners('data');
        server.stdout.resume();
        resolve({pid: server.pid, process: server, url: `http://127.0.0.1:${port[1]}/`, requests,
                 downloads});
      }
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the static server ended (${code})`)));
  });
}

function stopServer(server) {
  return new Promise((resolve) => {
    if (server.process.exitCode !== null || server.process.signalCode !== null) {
      resolve();
      return;
    }
    server.process.once('exit', () => resolve());
    process.kill(server.pid, 'SIGTERM');
  });
}

// Debian's Chromium over the DevTools protocol, or Debian's Firefox ESR over
// WebDriver BiDi; each with a profile, and Firefox with a home, of its own.
const browsers = {
  chromium: (profile) => {
    const args = [
      '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`,
    ];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid?.() === 0) {
      args.push('--no-sandbox');
    }
    return {
      executablePath: process.env.TREMVIK_CHROMIUM || '/usr/bin/chromium',
      headless: false, // --headless=new is given above
      args,
    };
  },
  firefox: (profile) => {
    const home = path.join(profile, 'home');
    fs.mkdirSync(home);
    return {
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.TREMVIK_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: path.join(profile, 'profile'),
      env: {...process.env, HOME: home, XDG_CACHE_HOME: path.join(home, '.cache')},
    };
  },
};

async function launchBrowser(workFolder, which = 'chromium') {
  fs.mkdirSync(workFolder, {recursive: true});
  const profile = fs.mkdtempSync(path.join(workFolder, `${which}-profile-`));
  const browser = await puppeteer.launch({...browsers[which](profile), defaultViewport: null});
  const stop = async () => {
    const pid = browser.process()?.pid;
    await browser.close().catch(() => {});
    if (pid) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, stop};
}

// A page of the site in `layout` (one of `layouts`, or a viewport of its
// own), once the form is running in it. What the
// page breaks of its content security policy is noted in
// window.policyViolations from the start.
// `watch`, if given, runs in every document of the page before its own
// scripts.
async function openPage(browser, url, layout, watch = null) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation',
                              (event) => window.policyViolations.push(event.violatedDirective));
  });
  if (watch) {
    await page.evaluateOnNewDocument(watch);
  }
  await page.setViewport(layouts[layout] ?? layout);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForSelector('html[data-ready]');
  return page;
}

// Runs `body` with a server and a browser, and stops both whatever happens.
async function withSiteAndBrowser(body, which = 'chromium') {
  const site = process.env.TREMVIK_SITE;
  const work = process.env.TREMVIK_WORK;
  if (!site || !work) {
    throw new Error('TREMVIK_SITE and TREMVIK_WORK name the site and a work folder');
  }
  const server = await startServer(site);
  let launched = null;
  try {
    launched = await launchBrowser(work, which);
    return await body({server, browser: launched.browser, url: server.url});
  } finally {
    if (launched) {
      await launched.stop();
    }
    await stopServer(server);
  }
}

// The control table and the worked example as the build wrote them, with
// the results the core gives for it: the checks compare the page with
// these, and spell out no caption or figure of their own.
const facts = JSON.parse(fs.readFileSync(process.env.TREMVIK_FACTS, 'utf8'));
const control = (name) => facts.controls.find((c) => c.name === name);
const buttonFor = (action) => facts.controls.find((c) => c.action === action);

// Types the worked example's texts box after box with Tab between them, as a
// user does from the first box.
async function typeExample(page) {
  await page.focus(`#${facts.example.typed[0].name}`);
  for (const [i, {text}] of facts.example.typed.entries()) {
    if (i > 0) {
      await page.keyboard.press('Tab');
    }
    await page.keyboard.type(text);
  }
}

// What the result boxes show, in the table's order, and what they must show
// after the worked example.
const shownResults = (page) => page.evaluate((names) => names.map(
  (name) => document.getElementById(name).value), facts.example.results.map((r) => r.name));
const exampleResults = facts.example.results.map((r) => r.text);

// Runs each check ({title, body}) on a page of its own in `layout`, says what
// it found under `name`, and returns how many passed and failed. `after`
// may look at the page a check leaves (to take its picture) before it closes.
async function runChecks(browser, url, layout, name, checks, after = async () => {}) {
  let passed = 0;
  let failed = 0;
  for (const [i, {title, body}] of checks.entries()) {
    const page = await openPage(browser, url, layout);
    let problems;
    try {
      problems = await body(page);
      await after(page, i);
    } catch (error) {
      problems = [String(error)];
    }
    await page.close();
    problems.length === 0 ? ++passed : ++failed;
    console.log(`${problems.length === 0 ? 'ok    ' : 'FAILED'} ${name}: ${title}`);
    for (const problem of problems) {
      console.log(`         ${problem}`);
    }
  }
  return [passed, failed];
}

// The test runner's closing line, and the exit status.
function report(passed, failed) {
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

// For checks that each end in a list of the problems they found: `outcome`
// says one, `report` closes the run.
function tally() {
  let passed = 0;
  let failed = 0;
  return {
    outcome(title, problems) {
      problems.length === 0 ? ++passed : ++failed;
      console.log(`${problems.length === 0 ? 'ok    ' : 'FAILED'} ${title}`);
      for (const problem of problems) {
        console.log(`         ${problem}`);
      }
    },
    report: () => report(passed, failed),
  };
}

module.exports = {layouts, browsers, startServer, stopServer, launchBrowser, openPage, withSiteAndBrowser,
                  facts, control, buttonFor, typeExample, shownResults, exampleResults, runChecks,
                  report, tally};
