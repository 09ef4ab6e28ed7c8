// Keeps the game playable offline after one visit: at install every file of
// the page (the whole asset pack included) is stored; later requests go to the
// network first, so a new version is picked up, and to the store when offline.
'use strict';
var STORE = 'tressoria';
var CORE = ['./', 'index.html', 'tressoria.css', 'log.js', 'boot.js', 'tressoria.js', 'tressoria.wasm',
  'packs.json', 'manifest.webmanifest', 'icon.svg'];

var soundUrl = function (path) {
  return 'assets/' + path.split('/').map(encodeURIComponent).join('/');
};

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(STORE).then(function (store) {
    return store.addAll(CORE).then(function () {
      return fetch('packs.json').then(function (r) { return r.json(); });
    }).then(function (list) {
      var rest = list.packs.map(function (p) { return p.file; })
        .concat(list.sounds.map(soundUrl));
      return store.addAll(rest);
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(STORE).then(function (store) { store.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.open(STORE).then(function (store) {
      return store.match(request, { ignoreSearch: true });
    }).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
