// Splits the asset pack for the page: the title's pictures in one pack fetched
// before the first frame, every other folder in a pack of its own fetched after
// it in the order a play-through opens them, and the sounds as files of their
// own, which the page's Web Audio fetches when the game first asks for them.
//
// usage: node pack.mjs ASSETS_DIR OUT_DIR
// A pack is: 4 bytes (little-endian length of the index), the index as JSON
// ([[path, bytes], ...]), then the files one after another.

import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [assets, out] = process.argv.slice(2);
if (!assets || !out) {
  console.error('usage: node pack.mjs ASSETS_DIR OUT_DIR');
  process.exit(2);
}
if (!fs.existsSync(assets)) {
  console.error(`pack: no asset pack at ${assets} (run make all first)`);
  process.exit(1);
}

// The folders of the title screen, then the rest in play-through order.
// The hosts' own panels (host/) may open on the title too, and the loading
// screen is where play waits while the rest comes in. Girl 1's hair pictures
// (girl1/) borrow their pixels from the twins' (hairstyle/ and the looks at the
// top), so they come after them.
const titleGroups = ['', 'main Scene', 'host', 'loading scene'];
const order = ['Character Selection', 'hair selection', 'hairstyle', 'girl1', 'makeup scene',
  'last scene'];
const isSound = (p) => /\.(mp3|wav|ogg)$/i.test(p);

function walk(dir, prefix = '') {
  const found = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name < b.name ? -1 : 1)) {
    const rel = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...walk(path.join(dir, entry.name), rel));
    else if (entry.isFile()) found.push(rel);
  }
  return found;
}

const files = walk(assets);
const groups = new Map();
const sounds = [];
for (const rel of files) {
  if (isSound(rel)) {
    sounds.push(rel);
    continue;
  }
  const top = rel.includes('/') ? rel.slice(0, rel.indexOf('/')) : '';
  if (!groups.has(top)) groups.set(top, []);
  groups.get(top).push(rel);
}

const rank = (g) => {
  if (titleGroups.includes(g)) return -1;
  const i = order.indexOf(g);
  return i < 0 ? order.length : i;
};
const names = [...groups.keys()].sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0));

fs.rmSync(path.join(out, 'packs'), { recursive: true, force: true });
fs.rmSync(path.join(out, 'assets'), { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'packs'), { recursive: true });

const hash = createHash('sha256');
const packs = [];
const writePack = (file, members, title) => {
  const datas = members.map((rel) => fs.readFileSync(path.join(assets, rel)));
  const index = Buffer.from(JSON.stringify(members.map((rel, i) => [rel, datas[i].length])));
  const head = Buffer.alloc(4);
  head.writeUInt32LE(index.length);
  const body = Buffer.concat([head, index, ...datas]);
  fs.writeFileSync(path.join(out, file), body);
  hash.update(body);
  packs.push({ file, title, bytes: body.length, files: members.length });
};

// The picture a PNG borrows its pixels from (the engine's BorrowedPalette: a
// "baSE" chunk of width, height and the base's path), or null.
const baseOf = (rel) => {
  if (!/\.png$/i.test(rel)) return null;
  const b = fs.readFileSync(path.join(assets, rel));
  for (let at = 8; at + 12 <= b.length;) {
    const length = b.readUInt32BE(at);
    const type = b.toString('latin1', at + 4, at + 8);
    if (type === 'baSE') return b.toString('utf8', at + 16, at + 8 + length);
    if (type === 'IDAT' || type === 'IEND') return null;
    at += 12 + length;
  }
  return null;
};
// A picture is read whole once its pack is in: its base must be in that pack
// or one fetched before it.
const packOf = new Map();
names.forEach((g, i) => groups.get(g).forEach((rel) => packOf.set(rel, titleGroups.includes(g) ? -1 : i)));
for (const [rel, at] of packOf) {
  const base = baseOf(rel);
  if (base !== null && !(packOf.has(base) && packOf.get(base) <= at)) {
    console.error(`pack: ${rel} borrows from ${base}, which is not in its pack or one before`);
    process.exit(1);
  }
}

const title = names.filter((g) => titleGroups.includes(g)).flatMap((g) => groups.get(g));
writePack('packs/title.pack', title, true);
names.filter((g) => !titleGroups.includes(g)).forEach((g, i) => {
  const slug = g.toLowerCase().replace(/[^a-z0-9]+/g, '-');
  writePack(`packs/${i + 1}-${slug}.pack`, groups.get(g), false);
});

for (const rel of sounds) {
  const to = path.join(out, 'assets', rel);
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(path.join(assets, rel), to);
  hash.update(rel);
  hash.update(fs.readFileSync(to));
}

const version = hash.digest('hex').slice(0, 16);
fs.writeFileSync(path.join(out, 'packs.json'),
  JSON.stringify({ version, packs, sounds }, null, 1) + '\n');
const total = packs.reduce((n, p) => n + p.bytes, 0);
console.log(`pack: ${packs.length} packs (${total} bytes, title ${packs[0].bytes}), ${sounds.length} sounds`);
