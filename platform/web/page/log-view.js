// log.html: shows the game's log as its page last copied it (see log.js).
(function () {
  'use strict';
  var out = document.getElementById('log');
  var show = function () {
    var text = '';
    try { text = localStorage.getItem('tressoria-log') || ''; } catch (e) { text = ''; }
    if (out.textContent !== text) out.textContent = text || '(nothing logged yet)';
  };
  show();
  setInterval(show, 1000);
})();
