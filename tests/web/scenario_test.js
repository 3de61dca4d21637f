// Replays the window's shared scenarios on the page in headless Chromium or
// Firefox, in one layout: the scenario table and its player run as a
// WebAssembly program under Node (scenario_pipe), and this script is its
// driver, with real key events in the browser.
//   node scenario_test.js desktop|phone SCENARIO_PIPE.js [chromium|firefox]
'use strict';

const {spawn} = require('node:child_process');
const readline = require('node:readline');
const {layouts, browsers, openPage, withSiteAndBrowser, report} = require('./browser.js');

const [layout, pipeProgram, which = 'chromium'] = process.argv.slice(2);
if (!layouts[layout] || !pipeProgram || !browsers[which]) {
  console.error('usage: node scenario_test.js desktop|phone SCENARIO_PIPE.js [chromium|firefox]');
  process.exit(2);
}

const escaped = (text) => text.replace(/\\/g, '\\\\').replace(/\n/g, '\\n');
const unescaped = (text) => text.replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c));

// The scenarios' key words as the browser's keys (a modifier first).
const keys = {
  '<tab>': ['Tab'], '<s-tab>': ['Shift', 'Tab'], '<enter>': ['Enter'], '<space>': [' '],
  '<esc>': ['Escape'], '<bs>': ['Backspace'], '<del>': ['Delete'], '<home>': ['Home'],
  '<end>': ['End'], '<left>': ['ArrowLeft'], '<right>': ['ArrowRight'], '<all>': ['Control', 'KeyA'],
};

// Counts, in the page, every change of a box's text as a listener to the
// page hears of it: each edit of the user's keys (an input event), and each
// new text a script gives the box; a text set again unchanged is none.
function countTextChanges() {
  const changes = [];
  window.tremvikTextChanges = changes;
  const changed = (box) => {
    const row = box.dataset?.row;
    if (row !== undefined) {
      changes[row] = (changes[row] ?? 0) + 1;
    }
  };
  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  Object.defineProperty(HTMLInputElement.prototype, 'value', {
    ...value,
    set(text) {
      if (String(text) !== value.get.call(this)) {
        changed(this);
      }
      value.set.call(this, text);
    },
  });
  document.addEventListener('input', (event) => changed(event.target), true);
}

class PageDriver {
  constructor(browser, url) {
    this.browser = browser;
    this.url = url;
    this.page = null;
    this.messages = 0;
  }

  // The page loaded anew for each scenario, with nothing kept of the last
  // one's figures: the program as it starts.
  async begin() {
    if (this.page && !this.page.isClosed()) {
      await this.page.evaluate(() => sessionStorage.clear());
      await this.page.reload({waitUntil: 'load'});
      await this.page.waitForSelector('html[data-ready]');
    } else {
      this.page = await openPage(this.browser, this.url, layout, countTextChanges);
      // Chromium's accessibility tree; Firefox gives none over BiDi.
      this.cdp = which === 'chromium' ? await this.page.createCDPSession() : null;
    }
    this.messages = 0;
  }

  // Whether the page closes within `ms` milliseconds.
  closedWithin(page, ms) {
    if (page.isClosed()) {
      return Promise.resolve(true);
    }
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve(page.isClosed()), ms);
      page.once('close', () => {
        clearTimeout(timer);
        resolve(true);
      });
    });
  }

  // The page's own work for the key done (the form's later calls run from a
  // zero timeout, a description told again comes back two frames later), and
  // a message box answered with its one button.
  async settle() {
    if (this.page.isClosed()) {
      return;
    }
    const open = await this.page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(
        () => resolve(document.getElementById('overflow')?.open), 0)));
    }));
    if (open) {
      ++this.messages;
      await this.page.keyboard.press('Enter');
      await this.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    }
  }

  async answer(command, argument) {
    const page = this.page;
    const closed = () => page.isClosed() ||
      page.evaluate(() => !document.getElementById('form2')).catch(() => true);
    switch (command) {
    case 'begin':
      await this.begin();
      return '';
    case 'focus':
      await page.evaluate((row) => {
        const control = document.querySelector(`[data-row="${row}"]`);
        control.focus();
        if (control.select) {
          control.select();
        }
      }, Number(argument));
      await this.settle();
      return '';
    case 'press': {
      const [modifier, key] = keys[argument].length === 2 ? keys[argument] : [null, keys[argument][0]];
      try {
        if (modifier) {
          await page.keyboard.down(modifier);
        }
        await page.keyboard.press(key, argument === '<all>' ? {commands: ['SelectAll']} : {});
        if (modifier) {
          await page.keyboard.up(modifier);
        }
      } catch (error) {
        // Firefox lets the page close a tab a script opened (Exit), and then
        // the key that pressed Exit has nowhere to finish.
        if (!(await this.closedWithin(page, 5000))) {
          throw error;
        }
      }
      await this.settle();
      return '';
    }
    case 'type':
      // A key of the keyboard where there is one; other characters as an
      // input method commits them.
      if (/^[\x21-\x7e]$/.test(argument)) {
        await page.keyboard.type(argument);
      } else {
        await page.keyboard.sendCharacter(argument);
      }
      await this.settle();
      return '';
    case 'text':
      return page.evaluate((row) => document.querySelector(`[data-row="${row}"]`).value,
                           Number(argument));
    case 'caret':
      return String(await page.evaluate((row) => {
        const box = document.querySelector(`[data-row="${row}"]`);
        return box.selectionDirection === 'backward' ? box.selectionStart : box.selectionEnd;
      }, Number(argument)));
    case 'focused':
      return page.evaluate(() => document.activeElement?.dataset?.row ?? '');
    case 'description': {
      if (!this.cdp) {
        // The description as the page gives it to the browser: its
        // aria-description.
        return page.evaluate(
          (row) => document.querySelector(`[data-row="${row}"]`).getAttribute('aria-description') ?? '',
          Number(argument));
      }
      // What a screen reader reads: the description in the accessibility tree.
      const {root} = await this.cdp.send('DOM.getDocument', {depth: 0});
      const {nodeId} = await this.cdp.send('DOM.querySelector',
                                           {nodeId: root.nodeId, selector: `[data-row="${argument}"]`});
      const {nodes} = await this.cdp.send('Accessibility.getPartialAXTree',
                                          {nodeId, fetchRelatives: false});
      return nodes[0]?.description?.value ?? '';
    }
    case 'changes':
      return String(await page.evaluate((row) => window.tremvikTextChanges[row] ?? 0,
                                        Number(argument)));
    case 'messages':
      return String(this.messages);
    case 'closed':
      return (await closed()) ? 'yes' : 'no';
    default:
      throw new Error(`the player asked for ${command}`);
    }
  }
}

withSiteAndBrowser(async ({browser, url}) => {
  const player = spawn(process.execPath, [pipeProgram], {stdio: ['pipe', 'pipe', 'inherit']});
  const driver = new PageDriver(browser, url);
  let passed = 0;
  let failed = 0;
  let current = null;
  let finished = false;
  const lines = readline.createInterface({input: player.stdout});
  for await (const line of lines) {
    const space = line.indexOf(' ');
    const command = space < 0 ? line : line.slice(0, space);
    const argument = space < 0 ? '' : unescaped(line.slice(space + 1));
    if (command === 'result') {
      const ok = argument.startsWith('ok ');
      current = argument.slice(argument.indexOf(' ') + 1);
      ok ? ++passed : ++failed;
      console.log(`${ok ? 'ok    ' : 'FAILED'} ${which} ${layout}: ${current}`);
    } else if (command === 'difference') {
      console.log(`         ${argument}`);
    } else if (command === 'done') {
      finished = true;
      break;
    } else {
      let reply;
      try {
        reply = await driver.answer(command, argument);
      } catch (error) {
        console.log(`the page could not answer "${line}": ${error.message}`);
        player.kill();
        throw error;
      }
      player.stdin.write(escaped(String(reply)) + '\n');
    }
  }
  player.stdin.end();
  const status = await new Promise((resolve) => {
    if (player.exitCode !== null) {
      resolve(player.exitCode);
    } else {
      player.once('exit', (code) => resolve(code));
    }
  });
  // A player that ended early, or played nothing, is a failure too.
  if (!finished || passed + failed === 0 || (status !== 0) !== (failed > 0)) {
    console.log(`the player ended with status ${status} after ${passed + failed} scenarios`);
    ++failed;
  }
  report(passed, failed);
}, which).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
