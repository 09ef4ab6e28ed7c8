// Starts the game: fetches the title's pictures while the engine loads, mounts
// the writable folder on the browser's storage, and after the first frame
// brings in the rest of the pack in the background, then the sounds.
(function () {
  'use strict';
  var ASSETS = '/assets';
  var SAVE = '/save';
  // A worker that does not take over by then is left to itself: the game starts
  // without it (and without offline play this visit).
  var WORKER_WAIT_MS = 3000;

  // The offline store keeps what passes through its worker, so everything
  // waits until the worker controls the page: each file then crosses once.
  var controlled = new Promise(function (resolve) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return resolve();
    var sw = navigator.serviceWorker;
    if (sw.controller) return resolve();
    sw.addEventListener('controllerchange', function () { resolve(); });
    setTimeout(resolve, WORKER_WAIT_MS);
    sw.register('sw.js').catch(function (e) {
      tressoriaLog.say('[web] offline play is not available (' + (e && e.message || e) + ')');
      resolve();
    });
  });

  var index = controlled.then(function () { return fetch('packs.json'); }).then(function (r) {
    if (!r.ok) throw new Error('packs.json: HTTP ' + r.status);
    return r.json();
  });
  // A phone's line may drop for a moment: a pack is asked for again, after
  // 1, 2 and 4 s, before the page gives up on it (and play waits on the
  // loading screen).
  var RETRIES = 3;
  var fetchPack = function (file, tried) {
    tried = tried || 0;
    return fetch(file).then(function (r) {
      if (!r.ok) throw new Error(file + ': HTTP ' + r.status);
      return r.arrayBuffer();
    }).catch(function (e) {
      if (tried >= RETRIES) throw e;
      return new Promise(function (again) { setTimeout(again, 1000 << tried); })
        .then(function () { return fetchPack(file, tried + 1); });
    });
  };
  // A page that opens on another screen (?start=Name) needs the whole pack first.
  var firstIsTitle = !/[?&]start=/.test(location.search);
  var before = function (p) { return p.title || !firstIsTitle; };
  // Started now, in parallel with the engine's own download.
  var titlePacks = index.then(function (list) {
    return Promise.all(list.packs.filter(before)
      .map(function (p) { return fetchPack(p.file); }));
  });

  var writePack = function (FS, buffer) {
    var view = new DataView(buffer);
    var length = view.getUint32(0, true);
    var entries = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    var at = 4 + length;
    entries.forEach(function (entry) {
      var path = ASSETS + '/' + entry[0];
      var parts = path.split('/');
      for (var i = 2; i < parts.length; i++) {
        var dir = parts.slice(0, i).join('/');
        if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
      }
      FS.writeFile(path, new Uint8Array(buffer, at, entry[1]));
      at += entry[1];
    });
  };

  var fail = function (what, e) { console.error('[web] ' + what + ': ' + (e && e.message || e)); };

  var Module = {
    canvas: document.getElementById('game'),
    print: function (line) { tressoriaLog.say(line); },
    printErr: function (line) { console.error(line); },
    assetsReady: false,
    preRun: [function () {
      var FS = Module.FS;
      FS.mkdir(ASSETS);
      FS.mkdir(SAVE);
      FS.mount(FS.filesystems.IDBFS, {}, SAVE);
      Module.addRunDependency('storage');
      FS.syncfs(true, function (err) {
        if (err) tressoriaLog.say('storage: the saved folder cannot be read (' + err + ')');
        Module.removeRunDependency('storage');
      });
      Module.addRunDependency('title');
      titlePacks.then(function (buffers) {
        buffers.forEach(function (b) { writePack(FS, b); });
        Module.removeRunDependency('title');
      }, function (e) { fail('the title pictures cannot be loaded', e); });
    }],
    onFirstFrame: function () {
      tressoriaLog.say('[web] first frame ' + Math.round(performance.now()) + ' ms');
      index.then(function (list) {
        var rest = list.packs.filter(function (p) { return !before(p); });
        // One after another, in the order the screens come.
        return rest.reduce(function (chain, p) {
          return chain.then(function () { return fetchPack(p.file); })
            .then(function (b) { writePack(Module.FS, b); });
        }, Promise.resolve());
      }).then(function () {
        Module.assetsReady = true;
        tressoriaLog.say('[web] assets ready ' + Math.round(performance.now()) + ' ms');
        // The sounds not asked for yet, one by one, through the page's own
        // fetch of each, so the offline store has them and none comes twice.
        return index.then(function (list) {
          return list.sounds.reduce(function (chain, path) {
            return chain.then(function () { return Module.fetchSound(path); });
          }, Promise.resolve());
        }).then(function () {
          tressoriaLog.say('[web] sounds in ' + Math.round(performance.now()) + ' ms');
        });
      }, function (e) { fail('the pictures cannot be loaded', e); });
    },
  };
  window.Module = Module;

  controlled.then(function () {
    var script = document.createElement('script');
    script.src = 'tressoria.js';
    script.onerror = function () { fail('the engine cannot be loaded', 'tressoria.js'); };
    document.body.appendChild(script);
  });
})();
