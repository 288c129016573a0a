// The page around the game: the module settings emscripten reads, the loading
// line, and no scrolling, zooming, text selection or context menu while playing.
var Module = (function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  function blocked(event) { event.preventDefault(); }
  canvas.addEventListener('contextmenu', blocked);
  // Touches on the canvas are the game's alone (SDL sees them first): no scroll, zoom or tap highlight.
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (kind) {
    canvas.addEventListener(kind, blocked, { passive: false });
  });
  document.addEventListener('gesturestart', blocked);  // pinch zoom on iOS
  document.addEventListener('dblclick', blocked);

  return {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) { status.textContent = text; },
    onRuntimeInitialized: function () { status.style.display = 'none'; },
    onAbort: function (what) {
      status.style.display = '';
      status.textContent = 'The game stopped: ' + what;
    },
  };
})();
