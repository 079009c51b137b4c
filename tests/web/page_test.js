// The page in a real browser (Debian's headless Chromium, driven by
// playwright-core): a file opened by ?art= shows the pixels of
// `quince-render --png` of it, and after Down those one text row lower; a
// pack's member opened by &member= shows that member; a pack lists its art
// as the panel does; a dropped file opens.
//
// Usage: node page_test.js WEB_DIR QUINCE_RENDER SAMPLES_DIR PLAYWRIGHT_CORE_DIR
// Exits 77 (skipped) only when the browser cannot start.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [webDir, render, samples, playwrightDir] = process.argv.slice(2);
const { chromium } = require(path.resolve(playwrightDir));
const { serve } = require(path.resolve(__dirname, '../../web/serve.js'));
const browserPath = '/usr/bin/chromium-headless-shell';

// Compares the page's canvas with the PNG at `png` from scan line `top`
// down, in the page; resolves with the count of pixels that differ, polling
// until none do or five seconds are up (the glide takes a few frames, and
// the corner note that says where the view stands a second).
async function differingPixels(page, png, top) {
  return page.evaluate(async ([url, firstLine]) => {
    const image = await createImageBitmap(await (await fetch(url)).blob());
    const expected = new OffscreenCanvas(image.width, image.height).getContext('2d');
    expected.drawImage(image, 0, 0);
    const screen = document.getElementById('screen');
    const width = screen.width;
    const height = Math.min(screen.height, image.height - firstLine);
    const want = expected.getImageData(0, firstLine, width, height).data;
    let differing = -1;
    for (let attempt = 0; attempt < 100 && differing !== 0; attempt++) {
      const got = screen.getContext('2d').getImageData(0, 0, width, height).data;
      differing = 0;
      for (let i = 0; i < want.length; i += 4)
        if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) differing++;
      if (differing) await new Promise(resolve => setTimeout(resolve, 50));
    }
    return image.width === width ? differing : `widths differ: page ${width}, PNG ${image.width}`;
  }, [png, top]);
}

async function firstPicture(page) {
  await page.waitForFunction(() => window.quinceStats && window.quinceStats.shown > 0, null, { timeout: 10000 });
}

async function main() {
  assert.ok(fs.existsSync(path.join(webDir, 'index.html')), `no page in ${webDir}: run make web`);
  // The fixtures: our own samples, their PNGs, a zip holding one in a folder.
  const fixtures = fs.mkdtempSync(path.join(os.tmpdir(), 'quince-page-'));
  for (const name of ['orchard.ans', 'quince.nfo']) {
    fs.copyFileSync(path.join(samples, name), path.join(fixtures, name));
    execFileSync(render, ['--png', path.join(fixtures, name + '.png'), path.join(fixtures, name)]);
  }
  execFileSync('/usr/bin/python3', ['-c', `
import zipfile, sys
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as pack:
    pack.write(sys.argv[2], 'ART/orchard.ans')
    pack.write(sys.argv[3], 'quince.nfo')
    pack.writestr('readme.exe', b'MZ')
    pack.writestr('.hidden.asc', b'x')
`, path.join(fixtures, 'pack.zip'), path.join(fixtures, 'orchard.ans'), path.join(fixtures, 'quince.nfo')]);

  const server = await serve(0, { '': webDir, fixtures });
  const site = `http://127.0.0.1:${server.address().port}/`;
  let browser;
  try {
    browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
  } catch (error) {
    console.log(`SKIP: the browser ${browserPath} cannot start: ${error.message.split('\n')[0]}`);
    server.close();
    process.exit(77);
  }
  const failures = [];
  const check = async (what, run) => {
    try {
      await run();
    } catch (error) {
      failures.push(`${what}: ${error.message}`);
    }
  };
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  page.on('pageerror', error => failures.push(`page error: ${error.message}`));

  await check('?art= shows the PNG, and after Down one row lower', async () => {
    await page.goto(site + 'index.html?art=/fixtures/orchard.ans');
    await firstPicture(page);
    assert.strictEqual(await differingPixels(page, '/fixtures/orchard.ans.png', 0), 0);
    await page.keyboard.press('ArrowDown');
    assert.strictEqual(await differingPixels(page, '/fixtures/orchard.ans.png', 16), 0);
  });

  await check('&member= shows that member of a zip', async () => {
    await page.goto(site + 'index.html?art=/fixtures/pack.zip&member=ART/orchard.ans');
    await firstPicture(page);
    assert.strictEqual(await differingPixels(page, '/fixtures/orchard.ans.png', 0), 0);
  });

  await check('a pack lists its art as the panel does, and Esc leaves a member for the list', async () => {
    await page.goto(site + 'index.html?art=/fixtures/pack.zip');
    await page.waitForSelector('#members li');
    assert.deepStrictEqual(await page.$$eval('#members li', items => items.map(item => item.textContent)),
                           ['..', 'ART  <D>', 'quince.nfo']);
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await firstPicture(page);
    assert.strictEqual(await differingPixels(page, '/fixtures/quince.nfo.png', 0), 0);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#pack', { state: 'visible' });
  });

  await check('a dropped file opens', async () => {
    await page.goto(site + 'index.html');
    await page.evaluate(async () => {
      const bytes = await (await fetch('/fixtures/quince.nfo')).arrayBuffer();
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], 'quince.nfo'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true }));
    });
    await firstPicture(page);
    assert.strictEqual(await differingPixels(page, '/fixtures/quince.nfo.png', 0), 0);
  });

  await check('?art= from another site is refused', async () => {
    await page.goto(site + 'index.html?art=http://example.invalid/x.ans');
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    assert.match(await page.textContent('#notice'), /Only art from this site/);
  });

  await browser.close();
  server.close();
  fs.rmSync(fixtures, { recursive: true });
  assert.deepStrictEqual(failures, [], failures.join('\n'));
  console.log('the page shows what quince-render draws');
}

main().catch(error => {
  console.error(error.message);
  process.exit(1);
});
