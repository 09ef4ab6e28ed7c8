// What the browser tests share: the server and Chromium for a test file, the
// game in a page (its console, its requests, touches in design points), and
// ways to look at a screenshot.
import assert from 'node:assert/strict';
import http from 'node:http';
import path from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

import { serve } from '../../platform/web/serve.mjs';
import { decodePng } from './png.mjs';

export const dir = path.resolve(process.env.TRESSORIA_WEB_DIR || '../../build-web');
const executablePath = process.env.TRESSORIA_CHROMIUM || '/usr/bin/chromium';
// Filled by useBrowser() before the file's tests run.
export const env = { browser: null, origin: null };
let server;

export function useBrowser() {
  before(async () => {
    ({ server, url: env.origin } = await serve(dir, 0));
    env.browser = await chromium.launch({
      executablePath,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
  });
  after(async () => {
    await env.browser?.close();
    server?.close();
  });
}

// Density 1 keeps the software renderer quick; the title test checks density 2.
export const phone = { viewport: { width: 480, height: 800 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
export const sharpPhone = { ...phone, deviceScaleFactor: 2 };

export class Game {
  constructor(context, page, home = env.origin) {
    this.context = context;
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.outside = [];
    this.requests = [];
    page.on('console', (m) => {
      // A page without an icon of its own (the linking page of the back test)
      // makes the browser ask for /favicon.ico: not the game's request.
      const about = (m.location() && m.location().url) || '';
      if (m.type() === 'error' && !about.endsWith('/favicon.ico')) this.errors.push(m.text());
      this.lines.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
    page.on('request', (r) => {
      this.requests.push({ url: r.url(), line: this.lines.length });
      if (!r.url().startsWith(home)) this.outside.push(r.url());
    });
  }

  // Waits for a console line containing `text` after line `from`; returns its index.
  async waitFor(text, from = 0, seconds = 45) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const i = this.lines.findIndex((l, n) => n >= from && l.includes(text));
      if (i >= 0) return i;
      if (Date.now() > end) {
        throw new Error(`no "${text}" in the console after line ${from}:\n${this.lines.join('\n')}`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // A design point (origin bottom-left) in page coordinates.
  async at(x, y) {
    const b = await this.page.locator('#game').boundingBox();
    return { x: b.x + (x / 640) * b.width, y: b.y + ((960 - y) / 960) * b.height };
  }

  async tap(x, y) {
    const p = await this.at(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // One finger down at the first point, moved through the others, up at the last.
  async drag(points) {
    const cdp = await this.context.newCDPSession(this.page);
    const touch = async (type, [x, y]) => {
      const p = await this.at(x, y);
      await cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 7 }],
      });
    };
    await touch('touchStart', points[0]);
    for (const p of points.slice(1)) {
      await touch('touchMove', p);
      await this.page.waitForTimeout(20);
    }
    await touch('touchEnd', points[points.length - 1]);
    await cdp.detach();
  }

  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', {
        configurable: true, get: () => (h ? 'hidden' : 'visible'),
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  async shot() {
    return decodePng(await this.page.screenshot());
  }

  expectClean() {
    assert.deepEqual(this.errors, [], 'console errors');
    assert.deepEqual(this.outside, [], 'requests outside the origin');
  }
}

// The page keeps its log to itself unless asked: the tests read it on the console.
export const debug = (query = '') => (query ? `${query}&debug` : '?debug');

// A fresh browser context (storage included), closed when the test ends.
export async function openGame(t, query = '', context = null) {
  context = context || (await env.browser.newContext(phone));
  t.after(() => context.close());
  const game = new Game(context, await context.newPage());
  await game.page.goto(env.origin + debug(query));
  await game.waitFor('[web] assets ready');
  return game;
}

// Which of `wanted` (paths) the offline store still lacks after waiting a while
// for the worker's last writes.
export async function missingFromStore(game, wanted) {
  let missing = wanted;
  for (let i = 0; i < 100 && missing.length; i++) {
    const keys = await game.page.evaluate(() => caches.open('tressoria').then((c) => c.keys())
      .then((k) => k.map((r) => decodeURIComponent(new URL(r.url).pathname))));
    missing = wanted.filter((f) => !keys.includes(f));
    if (missing.length) await game.page.waitForTimeout(100);
  }
  return missing;
}

// The game's pink, which the bars beside it show on every host.
export const barPink = [250, 222, 236];

// The share of samples in `box` that are the bars' pink.
export function pinkShare(png, box) {
  let pink = 0, n = 0;
  for (let y = box.y; y < box.y + box.h; y += 7) {
    for (let x = box.x; x < box.x + box.w; x += 7) {
      const p = png.pixel(x, y);
      if (p.slice(0, 3).every((v, i) => Math.abs(v - barPink[i]) <= 2)) pink++;
      n++;
    }
  }
  return pink / n;
}

// A second server on the same build, whose answers for the paths in `held`
// wait until release(path): a slow network for the files the test picks. Every
// answer is counted: `sent` holds { path, status, bytes } as each one ends.
export async function heldServer(t, held = []) {
  const sent = [];
  const { server: inner, url } = await serve(dir, 0, (line, record) => sent.push(record));
  const waiting = new Map(held.map((p) => {
    let open;
    const gate = new Promise((r) => { open = r; });
    return [p, { gate, open }];
  }));
  const outer = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const hold = waiting.get(rel);
    (hold ? hold.gate : Promise.resolve()).then(() => {
      const ahead = http.request(url + req.url.slice(1), { method: req.method, headers: req.headers }, (answer) => {
        res.writeHead(answer.statusCode, answer.headers);
        answer.pipe(res);
      });
      ahead.on('error', () => res.destroy());
      req.pipe(ahead);
    });
  });
  await new Promise((r) => outer.listen(0, '127.0.0.1', r));
  t.after(() => { outer.close(); inner.close(); });
  return {
    home: `http://127.0.0.1:${outer.address().port}/`,
    sent,
    release: (p) => waiting.get(p).open(),
  };
}

// Distinct colours on a grid over the canvas, and the share of black pixels.
export function look(png, box) {
  const colours = new Set();
  let black = 0, n = 0;
  for (let y = box.y + 2; y < box.y + box.h - 2; y += 9) {
    for (let x = box.x + 2; x < box.x + box.w - 2; x += 9) {
      const [r, g, b] = png.pixel(x, y);
      colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
      if (r + g + b < 30) black++;
      n++;
    }
  }
  return { colours: colours.size, black: black / n };
}

// The canvas inside a screenshot of the 480 x 800 viewport (bars above and below).
export function canvasArea(png) {
  const h = Math.round(png.width * 1.5);
  return { x: 0, y: Math.round((png.height - h) / 2), w: png.width, h };
}

export function differing(a, b) {
  let n = 0;
  for (let y = 0; y < a.height; y += 3) {
    for (let x = 0; x < a.width; x += 3) {
      const p = a.pixel(x, y), q = b.pixel(x, y);
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 24) n++;
    }
  }
  return n;
}

// The gate's keys in design points, as platform/common/ParentalGate places them.
export const gateKey = (key) => {
  const cols = [232, 320, 408], rows = [510, 424, 338, 252];
  if (key === 'ok') return [408, 252];
  if (key === 'clear') return [232, 252];
  const d = Number(key);
  return d === 0 ? [320, 252] : [cols[(d - 1) % 3], rows[Math.floor((d - 1) / 3)]];
};

// The task the gate shows, from its line in the log ("[overlay] ParentalGate 7 x 4").
export async function gateTask(game, from) {
  const i = await game.waitFor('[overlay] ParentalGate ', from);
  const [, a, b] = /ParentalGate (\d) x (\d)/.exec(game.lines[i]);
  return { a: Number(a), b: Number(b), answer: Number(a) * Number(b), line: i };
}

// Types `number` on the gate's keys, then OK.
export async function typeAnswer(game, number) {
  for (const digit of String(number)) await game.tap(...gateKey(digit));
  await game.tap(...gateKey('ok'));
}
