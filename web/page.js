// The page around the game: the loading screen, the module settings
// emscripten reads, and no scrolling, zooming, text selection or context menu
// while playing.
//
// Loading: the page fetches the game's three files itself, so that one bar
// counts every byte (the code compiles while it arrives); once the game has
// drawn its first frame behind the loading screen, "Tap to play" shows, and
// that tap also starts the sound. Then the offline copy is made (sw.js).
var Module = (function () {
  var sizes = {/*SIZES*/};  // each file's size, written in by scripts/web-site.py
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var line = document.getElementById('loading-line');

  function blocked(event) { event.preventDefault(); }
  canvas.addEventListener('contextmenu', blocked);
  // Touches on the canvas are the game's alone (SDL sees them first): no scroll, zoom or tap highlight.
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (kind) {
    canvas.addEventListener(kind, blocked, { passive: false });
  });
  document.addEventListener('gesturestart', blocked);  // pinch zoom on iOS
  document.addEventListener('dblclick', blocked);

  // The page's icons, asked for only after the first frame, so that they do
  // not share the first download's bandwidth (the offline copy waits so too).
  function linkIcons() {
    [['icon', 'icon.svg', 'image/svg+xml'], ['icon', 'icon-192.png', 'image/png', '192x192'],
      ['apple-touch-icon', 'icon-192.png']].forEach(function (icon) {
      var link = document.createElement('link');
      link.rel = icon[0];
      link.href = icon[1];
      if (icon[2]) link.setAttribute('type', icon[2]);
      if (icon[3]) link.setAttribute('sizes', icon[3]);
      document.head.appendChild(link);
    });
  }

  var total = 0, received = 0;
  Object.keys(sizes).forEach(function (name) { total += sizes[name]; });
  function count(bytes) {
    received += bytes;
    bar.style.width = (total > 0 ? Math.min(100, 100 * received / total) : 0) + '%';
  }

  function fail(what) {
    line.textContent = what;
    loading.classList.add('failed');
  }
  function notLoaded(error) { fail('The game could not be loaded (' + error.message + '). Tap to try again.'); }

  // A file's body as it arrives, each chunk counted on the bar.
  function counted(response) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status);
    if (!response.body || typeof TransformStream === 'undefined') {
      return response.arrayBuffer().then(function (b) { count(b.byteLength); return new Response(b); });
    }
    return new Response(response.body.pipeThrough(new TransformStream({
      transform: function (chunk, out) { count(chunk.byteLength); out.enqueue(chunk); },
    })));
  }
  function download(name) { return fetch(name).then(counted); }

  // The small files first: once the code's last byte is in, only its compiling
  // is left (it compiles while it streams), not also a script to run.
  var code = download('trickshot.js').then(function (body) { return body.blob(); });
  var data = download('trickshot.data').then(function (body) { return body.arrayBuffer(); });
  var wasm = download('trickshot.wasm').then(function (body) {
    var typed = new Response(body.body, { headers: { 'Content-Type': 'application/wasm' } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(typed);
    return typed.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  });

  var module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function () {},  // the bar above tells the whole download
    instantiateWasm: function (imports, done) {
      wasm.then(function (compiled) {
        return WebAssembly.instantiate(compiled, imports).then(function (instance) { done(instance, compiled); });
      }).catch(function (error) { fail('The game could not start: ' + error); });
      return {};
    },
    onAbort: function (what) {
      loading.style.display = '';
      fail('The game stopped: ' + what);
    },
    onFirstFrame: function () {
      line.textContent = 'Tap to play';
      loading.classList.add('ready');
      linkIcons();
      if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(function (error) {
          console.log('trickshot: no offline copy (' + error + ')');
        });
      }
    },
  };

  // The safe area (a notch, rounded corners, the home bar) in CSS pixels, from
  // a probe padded by env(safe-area-inset-*): the game reads Module.safeArea
  // every frame and keeps the pieces of its interface held to the screen's
  // edges inside it. Measured again whenever the page changes size or turns.
  var probe = document.getElementById('safe-area');
  module.measureSafeArea = function () {
    var style = getComputedStyle(probe);
    module.safeArea = {
      top: parseFloat(style.paddingTop) || 0, right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0, left: parseFloat(style.paddingLeft) || 0,
    };
  };
  module.measureSafeArea();
  window.addEventListener('resize', module.measureSafeArea);
  window.addEventListener('orientationchange', module.measureSafeArea);

  // After the first win: ask the browser to keep the progress for good (it may
  // otherwise clear IndexedDB when space runs short), and back in the menu,
  // invite the player once to put the game on the home screen: with the browser's own prompt
  // where it offers one, else with a line that says how.
  var installPrompt = null;
  window.addEventListener('beforeinstallprompt', function (event) {
    event.preventDefault();
    installPrompt = event;
  });
  function remembered(key) {
    try {
      if (localStorage.getItem(key)) return true;
      localStorage.setItem(key, '1');
    } catch (error) {}
    return false;
  }
  var installed = window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches ||
    navigator.standalone === true;
  function invite() {
    if (installed || remembered('trickshot-invited')) return;
    var box = document.getElementById('invite'), add = document.getElementById('invite-add');
    var close = function () { box.hidden = true; };
    if (installPrompt) {
      document.getElementById('invite-line').textContent = 'Add to home screen: play Trickshot full screen, offline too';
      add.hidden = false;
      add.onclick = function () {
        installPrompt.prompt();
        installPrompt = null;
        close();
      };
    } else {
      var apple = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
        (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
      document.getElementById('invite-line').textContent = apple
        ? 'Add to home screen: tap Share, then "Add to Home Screen"'
        : 'Add to home screen from your browser\'s menu: full screen, offline too';
    }
    document.getElementById('invite-close').onclick = close;
    box.hidden = false;
    setTimeout(close, 15000);
  }
  var won = false;
  module.onGameEvent = function (event) {
    if (event === 'menuShown' && won) return invite();
    if (event !== 'levelWon') return;
    won = true;
    if (navigator.storage && navigator.storage.persist && !remembered('trickshot-persist-asked')) {
      navigator.storage.persist().then(function (granted) { module.storagePersisted = granted; });
    }
  };

  loading.addEventListener('pointerup', function () {
    if (loading.classList.contains('failed')) return location.reload();
    if (!loading.classList.contains('ready')) return;
    loading.style.display = 'none';
    if (module.unlockSound) module.unlockSound();
    canvas.focus();
  });

  Promise.all([data, code]).then(function (both) {
    var packed = both[0];
    module.getPreloadedPackage = function () { return packed; };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(both[1]);
    document.body.appendChild(script);
    // The same three files start the verifier's workers (Module.proofs, pre.js).
    Promise.all([wasm, both[1].text()]).then(function (parts) {
      module.gameFiles = { wasm: parts[0], data: packed, code: parts[1] };
    });
  }).catch(notLoaded);
  Promise.all([data, code, wasm]).then(function () {
    if (!loading.classList.contains('ready')) line.textContent = 'Starting…';
  }, notLoaded);

  return module;
})();
