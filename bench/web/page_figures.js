// The web page's figures for the README, in headless Chromium: the bytes the
// page loads (gzipped as a server would send them) for a single file and for
// a pack, the time from page load to the first picture, and the frame times
// while gliding through a tall picture. With --screenshot FILE it also takes
// the README's picture of the page.
//
// Usage: node page_figures.js WEB_DIR SAMPLES_DIR PLAYWRIGHT_CORE_DIR [--screenshot FILE]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');

const [webDir, samples, playwrightDir, option, screenshot] = process.argv.slice(2);
const { chromium } = require(path.resolve(playwrightDir));
const { serve } = require(path.resolve(__dirname, '../../web/serve.js'));

function kilobytes(bytes) {
  return (bytes / 1024).toFixed(1) + ' KB';
}

// Loads the page with `query` and tells what it fetched, gzipped, once the
// first picture (or the pack's list) shows.
async function load(browser, site, query, ready) {
  const page = await browser.newPage({ viewport: { width: 1500, height: 900 } });
  const fetched = new Set();
  page.on('requestfinished', request => fetched.add(new URL(request.url()).pathname));
  await page.goto(site + 'index.html' + query);
  await page.waitForFunction(ready, null, { timeout: 20000 });
  let gzipped = 0;
  for (const name of fetched) {
    if (name.startsWith('/fixtures/')) continue;
    gzipped += zlib.gzipSync(fs.readFileSync(path.join(webDir, name === '/' ? 'index.html' : name)), { level: 9 }).length;
  }
  return { page, gzipped, fetched: [...fetched].filter(name => !name.startsWith('/fixtures/')) };
}

async function main() {
  const fixtures = fs.mkdtempSync(path.join(os.tmpdir(), 'quince-figures-'));
  fs.copyFileSync(path.join(samples, 'orchard.ans'), path.join(fixtures, 'orchard.ans'));
  execFileSync('/usr/bin/python3', ['-c', `
import zipfile, sys
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as pack:
    pack.write(sys.argv[2], 'orchard.ans')
    pack.writestr('tall.asc', ''.join('%-79s\\r\\n' % ('row %d ' % row * 8) for row in range(2000)))
`, path.join(fixtures, 'pack.zip'), path.join(fixtures, 'orchard.ans')]);
  const server = await serve(0, { '': webDir, fixtures });
  const site = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium-headless-shell', args: ['--no-sandbox'] });

  const single = await load(browser, site, '?art=/fixtures/orchard.ans', () => window.quinceStats?.shown > 0);
  const firstMs = await single.page.evaluate(() => window.quinceStats.firstPictureMs);
  console.log(`single file: ${kilobytes(single.gzipped)} gzipped (${single.fetched.join(' ')}); ` +
              `first picture ${firstMs.toFixed(0)} ms after navigation start`);
  if (option === '--screenshot') {
    await single.page.setViewportSize({ width: 760, height: 440 });
    await single.page.waitForTimeout(300);
    await single.page.screenshot({ path: screenshot });
  }

  const pack = await load(browser, site, '?art=/fixtures/pack.zip&member=tall.asc', () => window.quinceStats?.shown > 0);
  const packFirstMs = await pack.page.evaluate(() => window.quinceStats.firstPictureMs);
  console.log(`pack member: ${kilobytes(pack.gzipped)} gzipped (${pack.fetched.join(' ')}); ` +
              `first picture ${packFirstMs.toFixed(0)} ms after navigation start`);

  // Gliding: Down held for five seconds (repeating 30 times a second, as a
  // keyboard repeats), the time between drawn frames and the work in each.
  const times = await pack.page.evaluate(async () => {
    window.quinceStats.frameTimes.length = 0;
    window.quinceStats.workTimes.length = 0;
    for (let press = 0; press < 150; press++) {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown' }));
      await new Promise(resolve => setTimeout(resolve, 33));
    }
    return [window.quinceStats.frameTimes.slice(), window.quinceStats.workTimes.slice()];
  });
  const summary = (list) => {
    list.sort((a, b) => a - b);
    const at = share => list[Math.min(list.length - 1, Math.floor(list.length * share))].toFixed(1);
    return `${list.length} frames, median ${at(0.5)} ms, 99th percentile ${at(0.99)} ms, ` +
           `longest ${list[list.length - 1].toFixed(1)} ms`;
  };
  console.log(`gliding, between drawn frames: ${summary(times[0])} (the VGA's frame: 14.3 ms)`);
  console.log(`gliding, the module's work a frame (layout of the frame, drawing, putting it on the canvas): ` +
              summary(times[1]));
  await browser.close();
  server.close();
  fs.rmSync(fixtures, { recursive: true });
}

main().catch(error => {
  console.error(error.message);
  process.exit(1);
});
