// The browser's storage under the keepsakes: a tab closed straight after the
// showcase leaves its keepsake whole or not at all, never torn, and a full quota
// is one line while the game plays on. Every test also checks that the page
// logged no error.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';

import { serve } from '../../platform/web/serve.mjs';

const dir = path.resolve(process.env.TRESSORIA_WEB_DIR || '../../build-web');
const executablePath = process.env.TRESSORIA_CHROMIUM || '/usr/bin/chromium';
const phone = { viewport: { width: 480, height: 800 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const keepsake = '/save/keepsakes/001.png';
let browser, server, origin;

before(async () => {
  ({ server, url: origin } = await serve(dir, 0));
  browser = await chromium.launch({
    executablePath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game in `context`, its console lines and errors recorded.
async function open(context, query, page = null) {
  page = page || (await context.newPage());
  const lines = [], errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    lines.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const waitFor = async (text, seconds = 60) => {
    const end = Date.now() + seconds * 1000;
    while (!lines.some((l) => l.includes(text))) {
      if (Date.now() > end) throw new Error(`no "${text}" in the console:\n${lines.join('\n')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  await page.goto(origin + query);
  return { page, lines, errors, waitFor };
}

// The keepsake's bytes as the browser's storage holds them (null when absent).
function stored(file) {
  return new Promise((resolve) => {
    const request = indexedDB.open('/save');
    request.onerror = () => resolve(null);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => {
        const c = get.result && get.result.contents;
        resolve(c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.length)) : null);
      };
      get.onerror = () => resolve(null);
    };
  });
}

// A whole PNG: its signature first and its end chunk last.
function wholePng(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  const end = [0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82];
  return bytes.length > 100 && signature.every((b, i) => bytes[i] === b) &&
    end.every((b, i) => bytes[bytes.length - 8 + i] === b);
}

test('a tab closed straight after the showcase leaves its keepsake whole or absent', async (t) => {
  // Closed at once, and after the storage's next write.
  for (const wait of [0, 2500]) {
    const context = await browser.newContext(phone);
    t.after(() => context.close());
    const game = await open(context, '?start=LastScene&debug');
    await game.waitFor('keepsake saved: ' + keepsake);
    const saved = await game.page.evaluate((f) => Array.from(window.Module.FS.readFile(f)), keepsake);
    assert.ok(wholePng(saved), 'the keepsake is whole in the page');
    if (wait) await game.page.waitForTimeout(wait);
    await game.page.close();
    assert.deepEqual(game.errors, [], 'console errors');

    const look = await context.newPage();
    await look.goto(origin + '/manifest.webmanifest');
    const bytes = await look.evaluate(`(${stored})(${JSON.stringify(keepsake)})`);
    if (wait === 2500) assert.ok(bytes, 'two seconds on, the keepsake reached the storage');
    if (bytes) assert.deepEqual(bytes, saved, `kept after ${wait} ms: the whole keepsake`);
    await look.close();

    // The next visit numbers on past it, whichever way it went.
    const again = await open(context, '?start=LastScene&debug');
    await again.waitFor('keepsake saved: /save/keepsakes/00' + (bytes ? 2 : 1) + '.png');
    assert.deepEqual(again.errors, [], 'console errors on the next visit');
  }
});

test('a full storage quota is one line and the game goes on', async (t) => {
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  // The origin's storage is opened first; the session keeps the override for as
  // long as it is attached.
  await page.goto(origin + '/manifest.webmanifest');
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(origin).origin, quotaSize: 1 });
  const game = await open(context, '?start=LastScene&debug', page);
  await game.waitFor('keepsake saved: ' + keepsake);
  await game.waitFor('storage: cannot save the writable folder');
  // Two more writes, two seconds apart, both refused.
  await game.page.waitForTimeout(4500);
  const refused = game.lines.filter((l) => l.startsWith('storage: cannot save'));
  assert.equal(refused.length, 1, refused.join('\n'));
  // Home, from the showcase's home button.
  const box = await game.page.locator('#game').boundingBox();
  await game.page.touchscreen.tap(box.x + (569 / 640) * box.width, box.y + ((960 - 554) / 960) * box.height);
  await game.waitFor('[scene] MainScene');
  const errors = game.errors.filter((e) => !e.includes('QuotaExceeded'));
  assert.deepEqual(errors, [], 'console errors');
});
