// The game in headless Chromium (Debian's), with touch, on the page build-web/
// holds: drawing, touch, sound, lifecycle, a lost context, storage, the back
// key, the parental gate, the page's policy and offline play (what a first
// visit downloads and a phone-sized screen: download.test.mjs; her album:
// album.test.mjs). Every test also
// checks that the page logged no error and asked nothing of another origin.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  Game, canvasArea, debug, differing, dir, env, gateKey, gateTask, look, missingFromStore,
  openGame, phone, pinkShare, sharpPhone, typeAnswer, useBrowser,
} from './harness.mjs';

useBrowser();

// The comb grabbed where it hangs, then its teeth drawn down the first guide
// (they hang 127 points right of and 17 above the finger).
const firstStroke = [[381, 733], ...Array.from({ length: 16 }, (_, i) => [203, 680 - i * 10])];

test('the title renders letterboxed in portrait, sharp, and the first frame is timed', async (t) => {
  const game = await openGame(t, '', await env.browser.newContext(sharpPhone));
  const first = await game.waitFor('[web] first frame');
  assert.ok(game.lines.includes('[scene] MainScene'));
  const png = await game.shot();
  // 480 x 800 CSS pixels at density 2: a 480 x 720 canvas with 40-pixel bars.
  const canvas = await game.page.locator('#game').evaluate((c) => [c.width, c.height]);
  assert.deepEqual(canvas, [960, 1440], 'the buffer is at the screen density');
  const title = look(png, { x: 0, y: 80, w: 960, h: 1440 });
  assert.ok(title.colours > 60, `the title shows a picture (${title.colours} colours)`);
  assert.ok(title.black < 0.05, 'the picture covers the canvas');
  assert.equal(pinkShare(png, { x: 0, y: 0, w: 960, h: 78 }), 1, 'the bar above is pink');
  assert.equal(pinkShare(png, { x: 0, y: 1522, w: 960, h: 78 }), 1, 'the bar below is pink');

  // A wide window: bars left and right, the picture still whole and unstretched.
  await game.page.setViewportSize({ width: 1000, height: 600 });
  await game.page.waitForTimeout(300);
  const box = await game.page.locator('#game').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [300, 0, 400, 600]);
  assert.deepEqual(await game.page.locator('#game').evaluate((c) => [c.width, c.height]), [800, 1200]);
  const wide = await game.shot();
  assert.equal(pinkShare(wide, { x: 0, y: 0, w: 598, h: 1200 }), 1, 'the bar on the left is pink');
  assert.equal(pinkShare(wide, { x: 1402, y: 0, w: 598, h: 1200 }), 1, 'the bar on the right is pink');
  assert.ok(look(wide, { x: 600, y: 0, w: 800, h: 1200 }).colours > 60, 'the title fills the box');

  // For the speed report (measured, not asserted).
  const ms = Number(/first frame (\d+)/.exec(game.lines[first])[1]);
  const before = game.requests.filter((r) => r.line <= first && r.url.startsWith(env.origin));
  const bytes = before.reduce((n, r) => {
    const f = path.join(dir, decodeURIComponent(new URL(r.url).pathname));
    return n + (fs.existsSync(f) && fs.statSync(f).isFile() ? fs.statSync(f).size : 0);
  }, 0);
  fs.writeFileSync(path.join(dir, 'speed-report.txt'),
    `time to the title's first frame on localhost in headless Chromium: ${ms} ms (budget 2000 ms); ` +
    `${before.length} requests, ${(bytes / 1024).toFixed(1)} KB as stored\n`);
  game.expectClean();
});

test('a touch on Play leads on, and the first touch starts the music', async (t) => {
  const game = await openGame(t);
  const from = game.lines.length;
  await game.tap(79, 293);
  await game.waitFor('[audio] effect btnclick.wav', from);
  const next = await game.waitFor('[scene] ', from);
  assert.notEqual(game.lines[next], '[scene] MainScene');
  await game.waitFor('[web] music playing music/tressoria theme.mp3');
  game.expectClean();
});

test('a drag combs a stroke on the first styling screen', async (t) => {
  const game = await openGame(t, '?start=HairStyleScene');
  await game.tap(65, 767);  // the comb
  await game.page.waitForTimeout(300);
  const before = await game.shot();
  const from = game.lines.length;
  await game.drag(firstStroke);
  await game.waitFor('[audio] effect hairbrush.mp3', from);
  await game.page.waitForTimeout(300);
  const afterDrag = await game.shot();
  assert.ok(differing(before, afterDrag) > 200, 'the hair changed on screen');
  game.expectClean();
});

test('a hidden page pauses the music and a shown one resumes it', async (t) => {
  const game = await openGame(t);
  await game.tap(400, 500);  // nothing there but the first gesture
  await game.waitFor('[web] music playing');
  let from = game.lines.length;
  await game.setHidden(true);
  await game.waitFor('[audio] music-pause', from);
  await game.waitFor('[web] music paused', from);
  from = game.lines.length;
  await game.setHidden(false);
  await game.waitFor('[audio] music-resume', from);
  await game.waitFor('[web] music playing', from);
  game.expectClean();
});

test('a lost and restored WebGL context shows the same frame after', async (t) => {
  const game = await openGame(t);
  await game.setHidden(true);  // the frame stands still
  await game.page.waitForTimeout(200);
  const before = await game.shot();
  const from = game.lines.length;
  // Taken while the context lives: a lost context hands out no extension.
  await game.page.evaluate(() => {
    window.loseContext = document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await game.waitFor('the WebGL context was lost', from);
  await game.page.waitForTimeout(200);
  await game.page.evaluate(() => window.loseContext.restoreContext());
  await game.waitFor('the WebGL context is back', from);
  await game.page.waitForTimeout(200);
  const restored = await game.shot();
  assert.ok(differing(before, restored) < 20, `same frame (${differing(before, restored)} samples differ)`);
  await game.setHidden(false);
  await game.page.waitForTimeout(300);
  assert.ok(look(await game.shot(), canvasArea(await game.shot())).colours > 60, 'and play goes on');
  game.expectClean();
});

test('a lost and restored context gives back the make-up paint', async (t) => {
  const game = await openGame(t, '?start=MakeUpScene');
  await game.tap(595, 361);  // on to the cheek shades
  await game.page.waitForTimeout(500);
  await game.tap(204, 60);  // shade 2
  await game.page.waitForTimeout(500);
  const unpainted = await game.shot();
  // The brush picked up and rubbed over the left cheek (its tip hangs 40 left, 70 up).
  const sweep = [[130, 274]];
  for (let row = 0; row < 7; row++) {
    const xs = [220, 232, 244, 256, 268, 280, 292];
    for (const x of row % 2 ? xs.reverse() : xs) sweep.push([x, 340 + row * 8]);
  }
  await game.drag(sweep);
  await game.page.waitForTimeout(2500);  // the sparkles of the rub run out
  await game.setHidden(true);
  await game.page.waitForTimeout(200);
  const painted = await game.shot();
  assert.ok(differing(unpainted, painted) > 40, 'the cheek took the shade');
  const from = game.lines.length;
  await game.page.evaluate(() => {
    window.loseContext = document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await game.waitFor('the WebGL context was lost', from);
  await game.page.evaluate(() => window.loseContext.restoreContext());
  await game.waitFor('the WebGL context is back', from);
  await game.page.waitForTimeout(200);
  const restored = await game.shot();
  assert.ok(differing(painted, restored) < 20, `the paint is back (${differing(painted, restored)} samples differ)`);
  game.expectClean();
});

test('the hair snapshot survives a reload', async (t) => {
  const game = await openGame(t, '?start=HairStyleScene');
  // The way the driver's walk goes: comb, pins, a jewel, then the next button.
  await game.tap(65, 767);
  await game.drag(firstStroke);
  for (const [x, y] of [[578, 490], [578, 627], [68, 489]]) await game.tap(x, y);
  await game.page.waitForTimeout(600);
  const from = game.lines.length;
  await game.tap(70, 149);
  await game.waitFor('[scene] MakeUpScene', from);
  const stored = () => new Promise((resolve) => {
    indexedDB.databases().then((dbs) => {
      const db = dbs.find((d) => d.name === '/save');
      if (!db) return resolve(0);
      const open = indexedDB.open(db.name);
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/screenshot.png');
        get.onsuccess = () => resolve(get.result && get.result.contents ? get.result.contents.length : 0);
        get.onerror = () => resolve(0);
      };
      open.onerror = () => resolve(0);
    });
  });
  let size = 0;
  for (let i = 0; i < 100 && !size; i++) {
    size = await game.page.evaluate(`(${stored})()`);
    if (!size) await game.page.waitForTimeout(100);
  }
  assert.ok(size > 1000, 'the snapshot reached the browser storage');
  await game.page.reload();
  await game.waitFor('[web] assets ready', game.lines.length);
  const after = await game.page.evaluate(() => {
    try { return window.Module.FS.stat('/save/screenshot.png').size; } catch (e) { return -1; }
  });
  assert.equal(after, size, 'the snapshot is there after the reload');
  game.expectClean();
});

test('Escape and the back gesture show the exit dialogue; leaving goes back to the linking page', async (t) => {
  const context = await env.browser.newContext(phone);
  t.after(() => context.close());
  const game = new Game(context, await context.newPage());
  await game.page.goto(env.origin + 'packs.json');  // the page that links to the game
  await game.page.goto(env.origin + debug());
  await game.waitFor('[web] assets ready');

  let from = game.lines.length;
  await game.page.keyboard.press('Escape');
  await game.waitFor('[bridge] showExitDialogue', from);
  await game.waitFor('[overlay] ExitDialogue', from);
  from = game.lines.length;
  await game.tap(450, 330);  // stay
  await game.waitFor('[overlay] closed', from);
  assert.equal(game.page.url(), env.origin + debug(), 'staying stays');

  from = game.lines.length;
  await game.page.goBack();
  await game.waitFor('[overlay] ExitDialogue', from);
  assert.equal(game.page.url(), env.origin + debug(), 'the back gesture does not leave by itself');
  from = game.lines.length;
  await game.page.keyboard.press('Escape');
  await game.waitFor('[overlay] closed', from);
  assert.ok(!game.lines.slice(from).includes('[bridge] showExitDialogue'), 'the key closed it');

  await game.page.keyboard.press('Escape');
  await game.waitFor('[overlay] ExitDialogue', from);
  await game.tap(190, 330);  // leave
  await game.page.waitForURL(env.origin + 'packs.json');
  game.expectClean();
});

const gateClose = [530, 720];


// Tabs the page opens, and the requests to other sites (refused).
async function watchTabs(game) {
  const opened = [], blocked = [];
  game.context.on('page', (p) => opened.push(p));
  await game.context.route((url) => !url.href.startsWith(env.origin), (route) => {
    blocked.push(route.request().url());
    route.abort();
  });
  return { opened, blocked };
}


test('openURL shows the parental gate and opens nothing without it', async (t) => {
  const game = await openGame(t);
  const { opened, blocked } = await watchTabs(game);

  for (const [name, x, y] of [['rate us', 160, 43], ['more games', 44, 44]]) {
    let from = game.lines.length;
    await game.tap(x, y);
    await game.waitFor('[bridge] openURL https://', from);
    const task = await gateTask(game, from);
    assert.ok(task.a >= 3 && task.a <= 9 && task.b >= 3 && task.b <= 9, `${name}: ${task.a} x ${task.b}`);
    await game.tap(...gateKey(5));  // a child's tap on a key
    await game.tap(...gateKey('ok'));
    from = game.lines.length;
    await game.tap(...gateClose);
    await game.waitFor('[overlay] closed', from);
  }
  await game.page.waitForTimeout(300);
  assert.equal(opened.length, 0, 'nothing opened without the gate');
  assert.ok(!game.lines.some((l) => l.startsWith('[web] open')));
  game.expectClean();
});

test("the gate's keypad: a wrong answer brings a new task, a right one opens the page, two wrong close it", async (t) => {
  const game = await openGame(t);
  const { opened, blocked } = await watchTabs(game);

  // Wrong, then right.
  let from = game.lines.length;
  await game.tap(160, 43);
  const first = await gateTask(game, from);
  const wrong = first.answer === 81 ? 80 : first.answer + 1;
  await game.page.waitForTimeout(200);
  const box = canvasArea(await game.shot());
  fs.writeFileSync(path.join(dir, 'gate.png'), await game.page.screenshot());
  assert.ok(look(await game.shot(), box).colours > 40, 'the gate is drawn');
  await typeAnswer(game, wrong);
  await game.page.waitForTimeout(150);
  fs.writeFileSync(path.join(dir, 'gate-wrong.png'), await game.page.screenshot());
  const second = await gateTask(game, first.line + 1);
  assert.ok(!game.lines.slice(first.line + 1, second.line).includes('[overlay] closed'),
    'one wrong answer leaves the gate open');
  assert.notDeepEqual([second.a, second.b], [first.a, first.b], 'a new task after a wrong answer');
  assert.equal(opened.length, 0);
  from = game.lines.length;
  await typeAnswer(game, second.answer);
  await game.waitFor('[overlay] closed', from);
  await game.waitFor('[web] open https://play.google.com/', from);
  await game.page.waitForTimeout(300);
  assert.equal(opened.length, 1, 'one tab');
  assert.equal(blocked.length, 1);
  assert.match(blocked[0], /^https:\/\/play\.google\.com\//, 'the store page, in the new tab');
  assert.equal(await opened[0].evaluate(() => window.opener).catch(() => null), null, 'no opener');

  // Two wrong answers close it, and nothing opens.
  from = game.lines.length;
  await game.tap(44, 44);
  const third = await gateTask(game, from);
  assert.notDeepEqual([third.a, third.b], [second.a, second.b], 'new numbers each time');
  await typeAnswer(game, third.answer === 81 ? 80 : third.answer + 1);
  const fourth = await gateTask(game, third.line + 1);
  from = game.lines.length;
  await typeAnswer(game, fourth.answer === 81 ? 80 : fourth.answer + 1);
  await game.waitFor('[overlay] closed', from);
  await game.page.waitForTimeout(300);
  assert.equal(opened.length, 1, 'no second tab');
  assert.equal(game.lines.filter((l) => l.startsWith('[web] open')).length, 1);
});

test('without ?debug the console stays quiet; the page keeps the log and log.html shows it', async (t) => {
  const context = await env.browser.newContext(phone);
  t.after(() => context.close());
  const game = new Game(context, await context.newPage());
  await game.page.goto(env.origin);
  let kept = [];
  const ready = () => kept.some((l) => l.startsWith('[web] assets ready'));
  for (let i = 0; i < 450 && !ready(); i++) {
    kept = await game.page.evaluate(() => (window.tressoriaLog ? window.tressoriaLog.lines() : []));
    if (!ready()) await game.page.waitForTimeout(100);
  }
  assert.ok(kept.includes('[scene] MainScene'), 'the log holds the game\'s lines');
  const from = kept.length;
  await game.tap(79, 293);  // Play: the game logs on
  const onwards = () => kept.slice(from).some((l) => l.startsWith('[scene] '));
  for (let i = 0; i < 100 && !onwards(); i++) {
    await game.page.waitForTimeout(50);
    kept = await game.page.evaluate(() => window.tressoriaLog.lines());
  }
  assert.ok(onwards(), 'and goes on logging');
  const echoed = game.lines.filter((l) => kept.includes(l));
  assert.deepEqual(echoed, [], 'no log line reached the console');

  const viewer = await context.newPage();
  await viewer.goto(env.origin + 'log.html');
  await viewer.waitForFunction(() => document.getElementById('log').textContent.includes('[scene] MainScene'));
  game.expectClean();
});

test('the page keeps to its own origin under its policy, and plays offline after one visit', async (t) => {
  const game = await openGame(t);
  const response = await game.page.request.get(env.origin);
  const policy = response.headers()['content-security-policy'];
  const meta = await game.page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
  for (const p of [policy, meta]) {
    assert.match(p, /script-src 'self' 'wasm-unsafe-eval'/);
    assert.doesNotMatch(p, /'unsafe-inline'|'unsafe-eval'|\*/);
  }
  assert.equal(await game.page.locator('script:not([src])').count(), 0, 'no inline script');
  // The page's own scripts run under the policy: inline code and eval are refused.
  const refused = await game.page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    document.addEventListener('securitypolicyviolation', (e) => seen.push(e.violatedDirective));
    const s = document.createElement('script');
    s.textContent = 'window.inlineRan = true';
    document.head.appendChild(s);
    const t = document.createElement('script');
    t.src = 'data:text/javascript,window.dataRan=true';
    t.onerror = () => setTimeout(() => resolve({ seen, ran: !!(window.inlineRan || window.dataRan) }), 50);
    document.head.appendChild(t);
  }));
  assert.equal(refused.ran, false, 'no inline or data: script ran');
  assert.ok(refused.seen.length >= 2, `violations reported: ${refused.seen}`);
  game.errors = game.errors.filter((e) => !e.includes('Content Security Policy'));
  const manifest = await (await game.page.request.get(env.origin + 'manifest.webmanifest')).json();
  assert.equal(manifest.orientation, 'portrait');

  // The service worker stores the page, the engine, the pack and the sounds as
  // they pass; the sounds come last, after the pack.
  const packs = JSON.parse(fs.readFileSync(path.join(dir, 'packs.json'), 'utf8'));
  const wanted = ['/', '/tressoria.js', '/tressoria.wasm', '/packs.json',
    ...packs.packs.map((p) => '/' + p.file), ...packs.sounds.map((p) => '/assets/' + p)];
  await game.waitFor('[web] sounds in', 0, 90);
  assert.deepEqual(await missingFromStore(game, wanted), [], 'everything is stored for offline play');

  await game.context.setOffline(true);
  const from = game.lines.length;
  await game.page.reload();
  await game.waitFor('[web] assets ready', from);
  assert.ok(look(await game.shot(), canvasArea(await game.shot())).colours > 60, 'the title plays offline');
  const next = game.lines.length;
  await game.tap(79, 293);
  await game.waitFor('[scene] ', next);
  game.expectClean();
});
