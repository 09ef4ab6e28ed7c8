// The size report of the browser build: the engine's .wasm and .js as a browser
// fetches them gzipped, and every byte fetched before the title's first frame.
// Writes build-web/size-report.txt and prints it.
//
// usage: node report.mjs BUILD_WEB_DIR

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const dir = process.argv[2] || 'build-web';
const budget = 600 * 1024;
const size = (f) => fs.statSync(path.join(dir, f)).size;
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

const packs = JSON.parse(fs.readFileSync(path.join(dir, 'packs.json'), 'utf8'));
const firstFrame = ['index.html', 'tressoria.css', 'boot.js', 'packs.json', 'tressoria.js',
  'tressoria.wasm', ...packs.packs.filter((p) => p.title).map((p) => p.file)];
const rest = packs.packs.filter((p) => !p.title);
const engine = gz('tressoria.wasm') + gz('tressoria.js');

const lines = [
  'Tressoria in the browser: size report',
  `tressoria.wasm  ${kb(size('tressoria.wasm'))}, gzipped ${kb(gz('tressoria.wasm'))}`,
  `tressoria.js    ${kb(size('tressoria.js'))}, gzipped ${kb(gz('tressoria.js'))}`,
  `engine and game gzipped: ${kb(engine)} (budget ${kb(budget)}: ${engine <= budget ? 'within' : 'OVER'})`,
  `fetched before the title's first frame: ${kb(firstFrame.reduce((n, f) => n + size(f), 0))} ` +
    `as stored, ${kb(firstFrame.reduce((n, f) => n + gz(f), 0))} gzipped (${firstFrame.join(', ')})`,
  `fetched after it, in the background: ${rest.length} packs, ${kb(rest.reduce((n, p) => n + p.bytes, 0))}; ` +
    `sounds on first use: ${packs.sounds.length} files`,
];
const speed = path.join(dir, 'speed-report.txt');
if (fs.existsSync(speed)) lines.push(fs.readFileSync(speed, 'utf8').trim());
else lines.push('time to the first frame: not measured yet (make test measures it in headless Chromium)');
fs.writeFileSync(path.join(dir, 'size-report.txt'), lines.join('\n') + '\n');
console.log(lines.join('\n'));
