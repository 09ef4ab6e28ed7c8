// The page side of the browser host: Web Audio, the window, history, storage
// and new tabs. Linked into tressoria.js; the C side
// is platform/web/PageCalls.h. Nothing here evaluates code from strings.

mergeInto(LibraryManager.library, {
  $TressoriaPage__deps: ['$FS', '$IDBFS'],
  $TressoriaPage: {
    audio: null,          // AudioContext, made at the first gesture
    unlocked: false,
    buffers: {},          // path -> Promise<AudioBuffer|null>, each decoded once
    effects: [],          // sources playing
    music: { path: null, loop: true, buffer: null, source: null, gain: null,
             volume: 1, paused: false, startedAt: 0, offset: 0, token: 0 },
    log: function(line) { tressoriaLog.say(line); },
    assetUrl: function(path) {
      return 'assets/' + path.split('/').map(encodeURIComponent).join('/');
    },
    context: function() {
      var P = TressoriaPage;
      if (!P.audio) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return null;
        P.audio = new Ctx();
        P.music.gain = P.audio.createGain();
        P.music.gain.gain.value = P.music.volume;
        P.music.gain.connect(P.audio.destination);
      }
      return P.audio;
    },
    // The first gesture lets the page make sound; the tune asked for so far starts.
    unlock: function() {
      var P = TressoriaPage;
      var ctx = P.context();
      if (!ctx || (P.unlocked && ctx.state === 'running')) return;
      ctx.resume().then(function() {
        if (P.unlocked) return;
        P.unlocked = true;
        P.log('[web] sound on');
        P.startMusic();
      });
    },
    bytes: {},            // path -> Promise<ArrayBuffer|null>, fetched once
    fetched: function(path) {
      var P = TressoriaPage;
      if (!P.bytes[path]) {
        P.bytes[path] = fetch(P.assetUrl(path))
          .then(function(r) {
            if (!r.ok) throw new Error('HTTP ' + r.status);
            return r.arrayBuffer();
          })
          .catch(function(e) {
            P.log('sound: cannot load ' + path + ' (' + (e && e.message || e) + ')');
            return null;
          });
      }
      return P.bytes[path];
    },
    // Needs the context, so only after the first gesture.
    decoded: function(path) {
      var P = TressoriaPage;
      if (!P.buffers[path]) {
        P.buffers[path] = P.fetched(path).then(function(bytes) {
          if (!bytes) return null;
          return new Promise(function(ok, fail) { P.audio.decodeAudioData(bytes, ok, fail); })
            .catch(function(e) {
              P.log('sound: cannot decode ' + path + ' (' + (e && e.message || e) + ')');
              return null;
            });
        });
      }
      return P.buffers[path];
    },
    startMusic: function() {
      var P = TressoriaPage, m = P.music;
      if (!P.unlocked || !m.path || m.paused || m.source) return;
      var token = m.token;
      P.decoded(m.path).then(function(buffer) {
        if (!buffer || token !== m.token || m.paused || m.source) return;
        var src = P.audio.createBufferSource();
        src.buffer = buffer;
        src.loop = m.loop;
        src.connect(m.gain);
        var offset = m.loop ? m.offset % buffer.duration : Math.min(m.offset, buffer.duration);
        src.start(0, offset);
        m.startedAt = P.audio.currentTime - offset;
        m.source = src;
        src.onended = function() { if (m.source === src && !m.loop) m.source = null; };
        P.log('[web] music playing ' + m.path);
      });
    },
    stopMusic: function(keepPlace) {
      var P = TressoriaPage, m = P.music;
      if (!m.source) return;
      if (keepPlace) m.offset = P.audio.currentTime - m.startedAt;
      try { m.source.stop(); } catch (e) {}
      m.source.disconnect();
      m.source = null;
    },

    // --- the window and history -------------------------------------------------
    guarded: false,
    backKey: function() { _web_back_key(); },

    // Leaves for the page that linked here: past our guard entry and this page.
    // With nothing before them the page stays, which is all a page can do.
    leaving: false,
    leave: function() {
      var P = TressoriaPage;
      P.leaving = true;
      if (history.length > 2) history.go(-2);
      setTimeout(function() { P.leaving = false; }, 1000);
    },

    openTab: function(url) {
      var parsed;
      try { parsed = new URL(url); } catch (e) { parsed = null; }
      if (!parsed || (parsed.protocol !== 'https:' && parsed.protocol !== 'http:')) {
        TressoriaPage.log('openURL: refused ' + url);
        return;
      }
      var open = function() {
        TressoriaPage.log('[web] open ' + parsed.href);
        window.open(parsed.href, '_blank', 'noopener,noreferrer');
      };
      TressoriaPage.whenActive(open);
    },

    // Runs `act` while the browser counts a gesture. The gate passes in a frame,
    // three seconds into a hold: a mouse press is still fresh then, a finger
    // counts only when it lifts.
    whenActive: function(act) {
      if (!navigator.userActivation || navigator.userActivation.isActive) {
        act();
        return;
      }
      var once = function() {
        document.removeEventListener('pointerup', once, true);
        document.removeEventListener('touchend', once, true);
        act();
      };
      document.addEventListener('pointerup', once, true);
      document.addEventListener('touchend', once, true);
    },

    // Like a new tab, a download waits for a gesture the browser still counts.
    download: function(path, name) {
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) {
        TressoriaPage.log('download: cannot read ' + path);
        return;
      }
      var save = function() {
        var url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
        var a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
        TressoriaPage.log('[web] download ' + name);
      };
      TressoriaPage.whenActive(save);
    },

    // --- storage ----------------------------------------------------------------
    syncing: false,
    syncAgain: false,
    syncFailing: false,
    // NOTE: Emscripten's IDBFS never calls back when its write transaction is
    // aborted, which is what a full quota does: every later save would wait on
    // it for good. The abort is made the write's error instead.
    watchAborts: function() {
      if (IDBFS.tressoriaWatched) return;
      IDBFS.tressoriaWatched = true;
      var reconcile = IDBFS.reconcile;
      IDBFS.reconcile = function(src, dst, callback) {
        var answered = false;
        var once = function(err) { if (!answered) { answered = true; callback(err); } };
        var db = src.type === 'remote' ? src.db : dst.db;
        var open = db.transaction;
        db.transaction = function() {
          var t = open.apply(db, arguments);
          t.addEventListener('abort', function() { once(t.error || 'the write was aborted'); });
          return t;
        };
        try { reconcile(src, dst, once); } finally { db.transaction = open; }
      };
    },
    flush: function() {
      var P = TressoriaPage;
      if (P.syncing) { P.syncAgain = true; return; }
      P.syncing = true;
      P.watchAborts();
      FS.syncfs(false, function(err) {
        P.syncing = false;
        // Tried again every two seconds: a full quota is one line until a
        // write goes through again, not one a flush.
        if (err && !P.syncFailing) P.log('storage: cannot save the writable folder (' + err + ')');
        P.syncFailing = !!err;
        if (P.syncAgain) { P.syncAgain = false; P.flush(); }
      });
    },
  },

  tressoria_audio_effect__deps: ['$TressoriaPage'],
  tressoria_audio_effect: function(path) {
    var P = TressoriaPage, p = UTF8ToString(path);
    if (!P.unlocked) { P.fetched(p); return; }
    P.decoded(p).then(function(buffer) {
      if (!buffer) return;
      var src = P.audio.createBufferSource();
      src.buffer = buffer;
      src.connect(P.audio.destination);
      P.effects.push(src);
      src.onended = function() {
        var i = P.effects.indexOf(src);
        if (i >= 0) P.effects.splice(i, 1);
      };
      src.start();
    });
  },
  tressoria_audio_music__deps: ['$TressoriaPage'],
  tressoria_audio_music: function(path, loop) {
    var P = TressoriaPage, m = P.music;
    P.stopMusic(false);
    m.path = UTF8ToString(path);
    m.loop = !!loop;
    m.offset = 0;
    m.paused = false;
    m.token++;
    P.fetched(m.path);
    P.startMusic();
  },
  tressoria_audio_volume__deps: ['$TressoriaPage'],
  tressoria_audio_volume: function(volume) {
    var m = TressoriaPage.music;
    m.volume = Math.max(0, Math.min(1, volume));
    if (m.gain) m.gain.gain.value = m.volume;
  },
  tressoria_audio_pause__deps: ['$TressoriaPage'],
  tressoria_audio_pause: function() {
    var P = TressoriaPage, m = P.music;
    if (m.paused) return;
    m.paused = true;
    m.token++;
    if (m.source) { P.stopMusic(true); P.log('[web] music paused'); }
  },
  tressoria_audio_resume__deps: ['$TressoriaPage'],
  tressoria_audio_resume: function() {
    var P = TressoriaPage, m = P.music;
    if (!m.paused) return;
    m.paused = false;
    P.startMusic();
  },
  tressoria_audio_stop_effects__deps: ['$TressoriaPage'],
  tressoria_audio_stop_effects: function() {
    var P = TressoriaPage;
    P.effects.forEach(function(src) { try { src.stop(); } catch (e) {} });
    P.effects = [];
  },

  tressoria_window_width: function() { return window.innerWidth; },
  tressoria_window_height: function() { return window.innerHeight; },
  tressoria_pixel_ratio: function() { return window.devicePixelRatio || 1; },
  tressoria_place_canvas: function(x, y, w, h, pw, ph) {
    var c = Module['canvas'];
    c.style.left = x + 'px';
    c.style.top = y + 'px';
    c.style.width = w + 'px';
    c.style.height = h + 'px';
    if (c.width !== pw) c.width = pw;
    if (c.height !== ph) c.height = ph;
  },

  tressoria_guard_back__deps: ['$TressoriaPage'],
  tressoria_guard_back: function() {
    var P = TressoriaPage;
    if (P.guarded) return;
    P.guarded = true;
    // Sound may start from the first gesture on (pointerup and touchend are the
    // events that count as one on phones).
    ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
      document.addEventListener(type, P.unlock, true);
    });
    // Our own entry on top: the back gesture pops it, we put it back and tell the game.
    if (!(history.state && history.state.tressoria)) history.pushState({ tressoria: 1 }, '');
    window.addEventListener('popstate', function() {
      if (P.leaving) return;
      history.pushState({ tressoria: 1 }, '');
      P.backKey();
    });
  },
  tressoria_leave__deps: ['$TressoriaPage'],
  tressoria_leave: function() { TressoriaPage.leave(); },
  tressoria_open_tab__deps: ['$TressoriaPage'],
  tressoria_open_tab: function(url) { TressoriaPage.openTab(UTF8ToString(url)); },
  tressoria_download__deps: ['$TressoriaPage'],
  tressoria_download: function(path, name) {
    TressoriaPage.download(UTF8ToString(path), UTF8ToString(name));
  },
  tressoria_storage_flush__deps: ['$TressoriaPage'],
  tressoria_storage_flush: function() { TressoriaPage.flush(); },
  tressoria_first_frame__deps: ['$TressoriaPage'],
  tressoria_first_frame: function() {
    // For the page's fetch of the sounds after the pack: the same one-time fetch.
    Module['fetchSound'] = function(path) { return TressoriaPage.fetched(path); };
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
  tressoria_assets_ready: function() {
    return Module['assetsReady'] ? 1 : 0;
  },
  tressoria_start_screen: function(out, size) {
    var m = /[?&]start=([A-Za-z0-9]+)/.exec(location.search);
    stringToUTF8(m ? m[1] : '', out, size);
  },
  tressoria_print: function(line) { tressoriaLog.say(UTF8ToString(line)); },
});
