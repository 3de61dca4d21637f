// The README's pictures of the page, after the two lines 4, 20, 5, 10 and
// 3, 15, 3, 7 and the price 1200 were typed and Enter pressed, as the
// desktop pictures are made.
//   node screenshots.js DOCS_FOLDER
'use strict';

const path = require('node:path');
const {openPage, withSiteAndBrowser, typeExample} = require('./browser.js');

const docs = process.argv[2];

withSiteAndBrowser(async ({browser, url}) => {
  for (const layout of ['desktop', 'phone']) {
    const page = await openPage(browser, url, layout);
    await typeExample(page);
    await page.keyboard.press('Enter');
    const file = path.join(docs, `screenshot-web-${layout}.png`);
    if (layout === 'desktop') {
      // The window and a margin of the page around it.
      const r = await page.$eval('#form2', (e) => e.getBoundingClientRect().toJSON());
      await page.screenshot({path: file, clip: {x: r.x - 8, y: r.y - 8, width: r.width + 16, height: r.height + 16}});
    } else {
      await page.screenshot({path: file});
    }
    console.log(`wrote ${file}`);
    await page.close();
  }
});
