// The page's log: every line of the game and of the page is kept here, in
// memory (the last 500 lines, 64 KB at most), and not written to the console,
// unless the page was opened with ?debug. log.html shows it from another tab of
// the same site: the lines are copied to the site's local storage once a second
// and when the page goes away. Errors still go to the console as errors.
(function () {
  'use strict';
  var MOST_LINES = 500, MOST_CHARS = 65536, KEY = 'tressoria-log';
  var debug = /[?&]debug(=|&|$)/.test(location.search);
  var lines = [], chars = 0, changed = false;
  var save = function () {
    if (!changed) return;
    changed = false;
    try { localStorage.setItem(KEY, lines.join('\n')); } catch (e) { /* storage full or off */ }
  };
  window.tressoriaLog = {
    debug: debug,
    key: KEY,
    say: function (line) {
      line = String(line);
      lines.push(line);
      chars += line.length + 1;
      while (lines.length > MOST_LINES || chars > MOST_CHARS) chars -= lines.shift().length + 1;
      changed = true;
      if (debug) console.log(line);
    },
    lines: function () { return lines.slice(); },
  };
  setInterval(save, 1000);
  window.addEventListener('pagehide', save);
})();
