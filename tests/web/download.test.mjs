// What a first visit to the page downloads (each file once, the title playable
// early) and the game on a phone-sized screen, in headless Chromium (Debian's),
// both behind a server of their own whose answers are counted and can be held.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  Game, debug, dir, env, heldServer, look, missingFromStore, phone, pinkShare, useBrowser,
} from './harness.mjs';

useBrowser();

test('a first visit downloads each file once, and the title plays after 1.5 MB at most', async (t) => {
  // The packs that come after the title wait until it has shown, so what the
  // title needed is counted alone, however late its first frame is reported.
  const later = JSON.parse(fs.readFileSync(path.join(dir, 'packs.json'), 'utf8')).packs
    .filter((p) => !p.title).map((p) => '/' + p.file);
  const { home, sent, release } = await heldServer(t, later);
  const context = await env.browser.newContext(phone);
  t.after(() => context.close());
  const game = new Game(context, await context.newPage(), home);
  await game.page.goto(home + debug());
  await game.waitFor('[web] first frame');
  const beforeTitle = sent.filter((r) => r.bytes > 0);
  const atTitle = beforeTitle.reduce((n, r) => n + r.bytes, 0);
  later.forEach(release);
  await game.waitFor('[web] sounds in', 0, 90);

  // Every file of the page: each came once, whole, and nothing came twice.
  const packs = JSON.parse(fs.readFileSync(path.join(dir, 'packs.json'), 'utf8'));
  const files = ['/index.html', '/tressoria.css', '/log.js', '/boot.js', '/sw.js', '/packs.json', '/tressoria.js',
    '/tressoria.wasm', ...packs.packs.map((p) => '/' + p.file),
    ...packs.sounds.map((p) => '/assets/' + p)];
  const size = (rel) => fs.statSync(path.join(dir, rel)).size;
  const byFile = new Map();
  for (const r of sent) {
    const rel = r.path === '/' ? '/index.html' : r.path;
    byFile.set(rel, (byFile.get(rel) || 0) + r.bytes);
  }
  for (const f of files) assert.equal(byFile.get(f), size(f), `${f}: ${byFile.get(f)} bytes for ${size(f)}`);
  const fetched = [...byFile.keys()];
  const total = fetched.reduce((n, f) => n + byFile.get(f), 0);
  const stored = fetched.reduce((n, f) => n + size(f), 0);
  assert.ok(total <= 1.05 * stored, `${total} bytes on the wire for ${stored} bytes of files`);
  for (const f of fetched) assert.ok(byFile.get(f) <= size(f), `${f} came more than once`);
  assert.ok(atTitle <= 1.5e6, `${atTitle} bytes before the title's first frame`);
  fs.writeFileSync(path.join(dir, 'first-visit-report.txt'),
    `first visit: ${total} bytes on the wire for ${stored} bytes of files (${fetched.length} files); ` +
    `${atTitle} bytes before the title's first frame (` +
    `${beforeTitle.map((r) => `${r.path} ${r.bytes}`).join(', ')})\n`);

  // All of it is in the offline store, as the worker saw it pass (the page as '/').
  const wanted = files.filter((f) => f !== '/sw.js').map((f) => (f === '/index.html' ? '/' : f));
  assert.deepEqual(await missingFromStore(game, wanted), [], 'stored for offline play');
  game.expectClean();
});

test('on a phone the title plays while the pack comes in, and the loading screen waits for it', async (t) => {
  const slow = '/packs/' + JSON.parse(fs.readFileSync(path.join(dir, 'packs.json'), 'utf8'))
    .packs.find((p) => /hairstyle/.test(p.file)).file.slice('packs/'.length);
  const { home, release } = await heldServer(t, [slow]);
  const context = await env.browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  t.after(() => context.close());
  const game = new Game(context, await context.newPage(), home);
  await game.page.goto(home + debug());
  await game.waitFor('[web] first frame');
  await game.page.waitForTimeout(300);

  // 390 x 844 at density 3: a 390 x 585 canvas with pink bars above and below.
  const box = await game.page.locator('#game').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 129.5, 390, 585]);
  const title = await game.shot();
  assert.equal(pinkShare(title, { x: 0, y: 0, w: 1170, h: 385 }), 1, 'the bar above is pink');
  assert.equal(pinkShare(title, { x: 0, y: 2148, w: 1170, h: 384 }), 1, 'the bar below is pink');
  assert.ok(look(title, { x: 0, y: 389, w: 1170, h: 1755 }).colours > 60, 'the title is drawn');

  let from = game.lines.length;
  await game.tap(79, 293);  // Play, with most of the pack still on its way
  await game.waitFor('[scene] LoadingScene', from);
  assert.ok(!game.lines.includes('[web] assets ready'), 'played before the pack was in');
  await game.page.waitForTimeout(2000);
  assert.ok(!game.lines.slice(from).some((l) => l.startsWith('[scene] CharacterSelectionScene')),
    'the loading screen waits');
  const waiting = await game.shot();
  const loading = look(waiting, { x: 0, y: 389, w: 1170, h: 1755 });
  assert.ok(loading.colours > 40 && loading.black < 0.05, 'on its bar, drawn whole');

  from = game.lines.length;
  release(slow);
  await game.waitFor('[web] assets ready', from);
  await game.waitFor('[scene] CharacterSelectionScene', from);
  await game.page.waitForTimeout(800);
  const choice = look(await game.shot(), { x: 0, y: 389, w: 1170, h: 1755 });
  assert.ok(choice.colours > 60, 'the girl choice is drawn');
  from = game.lines.length;
  await game.tap(320, 400);  // the girl in the middle
  await game.waitFor('[scene] HairSelectionScene', from);
  game.expectClean();
});
