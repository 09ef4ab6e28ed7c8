// A static server for build-web/ with the page's security headers: what
// `make serve-web` runs and what the browser tests start.
//
// usage: node serve.mjs [DIR] [PORT] [HOST]   (PORT 0 picks a free one; HOST
// 127.0.0.1 by default, 0.0.0.0 to be reached from a phone on the same network)

import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const policy = fs.readFileSync(path.join(here, 'page-policy.txt'), 'utf8').trim();

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ogg': 'audio/ogg',
  '.pack': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

// Resolves to { server, url }. `log` gets one line per request when given, and
// with it what was sent: { path, status, bytes } (bytes of the body).
export function serve(dir, port = 0, log = null, host = '127.0.0.1') {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, rel);
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      const sent = (status, bytes) => {
        if (log) log(`${req.method} ${rel} ${status}`, { path: rel, status, bytes });
      };
      if (err) {
        sent(404, 0);
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      // A validator, as static hosts send: the browser asks again before using
      // its copy (no-cache), and an unchanged file comes back as 304, no body.
      const tag = `"${createHash('sha1').update(body).digest('base64url').slice(0, 20)}"`;
      const headers = {
        'Content-Security-Policy': policy,
        'X-Content-Type-Options': 'nosniff',
        'Referrer-Policy': 'no-referrer',
        'Cache-Control': 'no-cache',
        ETag: tag,
      };
      if (req.headers['if-none-match'] === tag) {
        sent(304, 0);
        res.writeHead(304, headers).end();
        return;
      }
      const head = req.method === 'HEAD';
      sent(200, head ? 0 : body.length);
      res.writeHead(200, {
        ...headers,
        'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': body.length,
      });
      res.end(head ? undefined : body);
    });
  });
  return new Promise((resolve) => {
    server.listen(port, host, () => {
      const shown = host === '0.0.0.0' ? '127.0.0.1' : host;
      resolve({ server, url: `http://${shown}:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  const host = process.argv[4] || '127.0.0.1';
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: no page in ${dir} (run make web first)`);
    process.exit(1);
  }
  serve(dir, port, null, host).then(({ server, url }) => {
    console.log(`Tressoria is served at ${url} (Ctrl-C stops)`);
    if (host !== '0.0.0.0') return;
    // The addresses a phone on the same network can open.
    const at = server.address().port;
    for (const nets of Object.values(os.networkInterfaces())) {
      for (const n of nets || []) {
        if (n.family === 'IPv4' && !n.internal) console.log(`  on the network: http://${n.address}:${at}/`);
      }
    }
    console.log('  (over plain http from another machine the page plays, but not offline: ' +
                'browsers keep a service worker for https pages and localhost only)');
  });
}
