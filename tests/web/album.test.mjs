// Her album in the browser: the showcase's keepsake is in it, still after the
// page is opened again (the browser's storage), and a copy downloads only once a
// grown-up has answered the parental gate.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import { debug, env, gateTask, openGame, phone, typeAnswer, useBrowser } from './harness.mjs';

useBrowser();

// The size of a file of the writable folder in the browser's storage, once it
// has reached it (0 if it does not within ten seconds).
async function storedSize(game, name) {
  const stored = (file) => new Promise((resolve) => {
    indexedDB.databases().then((dbs) => {
      const db = dbs.find((d) => d.name === '/save');
      if (!db) return resolve(0);
      const open = indexedDB.open(db.name);
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
        get.onsuccess = () => resolve(get.result && get.result.contents ? get.result.contents.length : 0);
        get.onerror = () => resolve(0);
      };
      open.onerror = () => resolve(0);
    });
  });
  for (let i = 0; i < 100; i++) {
    const size = await game.page.evaluate(stored, name);
    if (size) return size;
    await game.page.waitForTimeout(100);
  }
  return 0;
}

test('her album keeps the showcase\'s keepsake across a reload and downloads a copy after the gate', async (t) => {
  const context = await env.browser.newContext({ ...phone, acceptDownloads: true });
  const game = await openGame(t, '?start=LastScene', context);
  await game.waitFor('keepsake saved: /save/keepsakes/001.png');
  let from = game.lines.length;
  await game.tap(570, 304);  // the album button, below replay
  await game.waitFor('[scene] AlbumScene', from);
  await game.page.waitForTimeout(900);  // the fade
  from = game.lines.length;
  await game.tap(110, 720);  // her keepsake, first in the grid
  await game.waitFor('playing random sound here...', from);
  await game.tap(20, 200);  // beside it: back to the grid

  const size = await storedSize(game, '/save/keepsakes/001.png');
  assert.ok(size > 1000, 'the keepsake reached the browser storage');

  // Opened again, straight into the album: the keepsake is still hers.
  from = game.lines.length;
  await game.page.goto(env.origin + debug('?start=AlbumScene'));
  await game.waitFor('[web] assets ready', from);
  await game.page.waitForTimeout(600);
  const kept = await game.page.evaluate(() => {
    const FS = window.Module.FS;
    const size = (p) => { try { return FS.stat(p).size; } catch (e) { return -1; } };
    return [size('/save/keepsakes/001.png'), size('/save/keepsakes/001.thumb.png')];
  });
  assert.equal(kept[0], size, 'the keepsake is there after the reload');
  assert.ok(kept[1] > 0, 'and its thumbnail beside it');
  from = game.lines.length;
  await game.tap(110, 720);
  await game.waitFor('playing random sound here...', from);

  // A copy: the gate first; a wrong answer, then giving up, downloads nothing.
  const downloads = [];
  game.page.on('download', (d) => downloads.push(d));
  from = game.lines.length;
  await game.tap(450, 95);
  const first = await gateTask(game, from);
  await typeAnswer(game, first.answer === 81 ? 80 : first.answer + 1);
  await gateTask(game, first.line + 1);
  from = game.lines.length;
  await game.tap(530, 720);  // close
  await game.waitFor('[overlay] closed', from);
  await game.page.waitForTimeout(300);
  assert.equal(downloads.length, 0, 'nothing downloaded without the gate');

  from = game.lines.length;
  await game.tap(450, 95);
  const task = await gateTask(game, from);
  from = game.lines.length;
  await typeAnswer(game, task.answer);
  await game.waitFor('[web] download Tressoria-001.png', from);
  for (let i = 0; i < 50 && !downloads.length; i++) await game.page.waitForTimeout(100);
  assert.equal(downloads.length, 1, 'one download');
  assert.equal(downloads[0].suggestedFilename(), 'Tressoria-001.png');
  const file = await downloads[0].path();
  assert.equal(fs.statSync(file).size, size, 'the whole keepsake');
  game.expectClean();
});
