// Keeps the game playable offline after one visit. Every file the page fetches
// passes through here once it is in control and is stored as it passes, so a
// first visit downloads each file once: the page waits for this worker before
// it fetches the engine and the pack. At install only the page's own small
// files, loaded before the worker existed, are stored; the browser answers
// those from its copy after a check with the server. Later requests go to the
// network first, so a new version is picked up, and to the store when offline.
'use strict';
var STORE = 'tressoria';
var SHELL = ['tressoria.css', 'log.js', 'boot.js', 'manifest.webmanifest', 'icon.svg'];

// The page itself as the open windows asked for it (a query included), which
// is the address the browser holds its copy under.
var openPages = function () {
  return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (windows) {
    var pages = ['./'];
    windows.forEach(function (w) {
      var url = new URL(w.url);
      url.hash = '';
      if (url.origin === self.location.origin) pages = [url.href];
    });
    return pages;
  });
};

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(STORE).then(function (store) {
    return openPages().then(function (pages) { return store.addAll(pages.concat(SHELL)); });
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
      // Kept alive until stored, so a file the page fetched once is there offline.
      event.waitUntil(caches.open(STORE).then(function (store) { return store.put(request, copy); }));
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
